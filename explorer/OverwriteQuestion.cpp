#include "explorer/OverwriteQuestion.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "explorer/PathHelpers.h"
#include "explorer/ShellHelpers.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Label.h"

namespace {

// "12,345 bytes, modified 24/12/2026 13:05" for a file; empty when it cannot be read.
std::wstring FileDescription(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return {};
    const uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return std::to_wstring(size) + L" bytes, modified " + FormatFileTime(data.ftLastWriteTime, L"dd/MM/yyyy", L"HH:mm");
}

class TOverwriteDialog : public fw::TForm {
public:
    TOverwriteDialog(const std::wstring& caption, const std::wstring& text)
        : fw::TForm(nullptr, fw::TBorderStyle::bsDialog) {
        SetName(L"TOverwriteDialog");
        SetCaption(caption);
        SetPosition(fw::TPosition::poScreenCenter);
        constexpr int margin = 12, buttonWidth = 85, buttonHeight = 25, gap = 6;
        question_ = std::make_unique<fw::TLabel>(this, text, margin, margin);
        const int buttonsWidth = 4 * buttonWidth + 3 * gap;
        const int width = std::max(question_->Width(), buttonsWidth) + 2 * margin;
        const int top = question_->Top() + question_->Height() + 2 * margin;
        int left = width - margin - buttonsWidth;
        struct Choice {
            const wchar_t* caption;
            int result;
        };
        for (Choice c : {Choice{L"&Yes", fw::mrYes}, Choice{L"Yes to &all", fw::mrYesToAll}, Choice{L"&No", fw::mrNo},
                         Choice{L"Cancel", fw::mrCancel}}) {
            auto button = std::make_unique<fw::TButton>(this, c.caption, left, top, buttonWidth, buttonHeight);
            button->SetModalResult(c.result);
            if (c.result == fw::mrYes) button->SetDefault(true);
            if (c.result == fw::mrCancel) button->SetCancel(true);
            buttons_.push_back(std::move(button));
            left += buttonWidth + gap;
        }
        SetClientSize(width, top + buttonHeight + margin);
    }

private:
    std::unique_ptr<fw::TLabel> question_;
    std::vector<std::unique_ptr<fw::TButton>> buttons_;
};

}  // namespace

std::wstring OverwriteQuestionText(const std::wstring& targetPath, const std::wstring& sourcePath, bool folder,
                                   bool move) {
    const std::wstring name = LastPathComponent(targetPath);
    if (folder)
        return L"This folder already contains a folder named \"" + name +
               L"\".\r\n\r\nFiles of the same name in it will be replaced by those of the folder you " +
               (move ? L"move" : L"copy") + L".\r\nDo you still want to " + (move ? L"move" : L"copy") +
               L" the folder into it?";
    std::wstring text = L"This folder already contains a file named \"" + name +
                        L"\".\r\n\r\nWould you like to replace the existing file";
    if (std::wstring old = FileDescription(targetPath); !old.empty()) text += L"\r\n      " + old;
    text += L"\r\nwith this one?";
    if (std::wstring incoming = FileDescription(sourcePath); !incoming.empty()) text += L"\r\n      " + incoming;
    return text;
}

TOverwriteAnswer AskOverwrite(const std::wstring& targetPath, const std::wstring& sourcePath, bool folder, bool move) {
    const std::wstring text = OverwriteQuestionText(targetPath, sourcePath, folder, move);
    TOverwriteDialog dialog(move ? L"Confirm move" : L"Confirm copy", text);
    // The hourglass of the running operation would stay over the question.
    const HCURSOR busy = fw::Application().ScreenCursor();
    fw::Application().SetScreenCursor(nullptr);
    const int answer = dialog.ShowModal(text);
    fw::Application().SetScreenCursor(busy);
    switch (answer) {
        case fw::mrYes: return oaYes;
        case fw::mrYesToAll: return oaYesToAll;
        case fw::mrNo: return oaNo;
        default: return oaCancel;
    }
}
