#include "explorer/MessageBoxes.h"

#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/Form.h"

HWND MessageBoxOwner() {
    if (HWND active = GetActiveWindow()) return active;
    if (fw::TForm* main = fw::Application().MainForm()) return main->Handle();
    return nullptr;
}

void ShowErrorBox(const std::wstring& text) {
    fw::ShowMessageBox(MessageBoxOwner(), text, L"Error", MB_OK | MB_ICONERROR);
}

void ShowWarningBox(const std::wstring& text) {
    fw::ShowMessageBox(MessageBoxOwner(), text, L"Warning", MB_OK | MB_ICONWARNING);
}

void ShowInfoBox(const std::wstring& text) {
    fw::ShowMessageBox(MessageBoxOwner(), text, L"Information", MB_OK | MB_ICONINFORMATION);
}

bool ShowConfirmBox(const std::wstring& text) {
    return fw::ShowMessageBox(MessageBoxOwner(), text, L"Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
