#include "commander/Startup.h"

#include <windows.h>

#include <exception>
#include <string>

#include "explorer/MessageBoxes.h"
#include "framework/Application.h"

namespace {
std::wstring TextOf(const std::exception& e) {
    std::string what = e.what();
    int n = MultiByteToWideChar(CP_UTF8, 0, what.c_str(), -1, nullptr, 0);
    if (n <= 1) return std::wstring(what.begin(), what.end());
    std::wstring text(static_cast<size_t>(n - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, what.c_str(), -1, text.data(), n);
    return text;
}
}  // namespace

int RunProgram(const std::function<std::vector<std::unique_ptr<fw::TForm>>()>& makeForms) {
    std::vector<std::unique_ptr<fw::TForm>> forms;
    auto release = [&forms] {
        while (!forms.empty()) forms.pop_back();
    };
    try {
        forms = makeForms();
        fw::Application().Run();
    } catch (const std::exception& e) {
        // Whatever was made of the windows goes first, so that the box stands alone.
        release();
        ShowErrorBox(TextOf(e));
        return 1;
    }
    release();
    return 0;
}
