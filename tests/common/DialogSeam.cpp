#include "tests/common/DialogSeam.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

static std::string Narrow(const std::wstring& w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

int CautiousAnswer(const fw::DialogRequest& request) {
    if (request.kind != fw::DialogRequest::Kind::MessageBox) return IDCANCEL;
    switch (request.flags & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return (request.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
        case MB_OKCANCEL:
        case MB_RETRYCANCEL: return IDCANCEL;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        default: return IDOK;
    }
}

static std::optional<int> FailUnexpected(fw::DialogRequest& request) {
    ADD_FAILURE() << "unexpected dialog \"" << Narrow(request.caption.empty() ? request.name : request.caption)
                  << "\": " << Narrow(request.text);
    return CautiousAnswer(request);
}

void InstallUnexpectedDialogHandler() { fw::SetDialogHandler(FailUnexpected); }

DialogExpectations::DialogExpectations() {
    previous_ = fw::SetDialogHandler([this](fw::DialogRequest& r) { return Answer(r); });
}

DialogExpectations::~DialogExpectations() {
    fw::SetDialogHandler(previous_);
    for (auto& e : expected_)
        ADD_FAILURE() << "expected dialog \"" << Narrow(e.caption) << "\" (" << Narrow(e.textPart)
                      << ") never came";
}

DialogExpectations& DialogExpectations::Expect(const std::wstring& caption, const std::wstring& textPart, int answer,
                                               const std::wstring& resultText) {
    expected_.push_back({caption, textPart, answer, resultText, false});
    return *this;
}

DialogExpectations& DialogExpectations::ExpectShown(const std::wstring& caption, const std::wstring& textPart) {
    expected_.push_back({caption, textPart, 0, L"", true});
    return *this;
}

std::optional<int> DialogExpectations::Answer(fw::DialogRequest& request) {
    seen_.push_back(request);
    if (!expected_.empty()) {
        const ExpectedDialog& e = expected_.front();
        bool captionMatches = e.caption == request.caption || e.caption == request.name;
        bool textMatches = e.textPart.empty() || request.text.find(e.textPart) != std::wstring::npos;
        if (captionMatches && textMatches) {
            ExpectedDialog hit = e;
            expected_.pop_front();
            if (hit.showForReal) return std::nullopt;
            request.resultText = hit.resultText;
            return hit.answer;
        }
    }
    return FailUnexpected(request);
}

}  // namespace testing_support
