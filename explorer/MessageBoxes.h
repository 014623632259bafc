// The three kinds of message box the explorer components show: error, warning, confirmation.
#pragma once
#include <windows.h>

#include <string>

// Title "Error", error icon, OK.
void ShowErrorBox(const std::wstring& text);
// Title "Warning", warning icon, OK.
void ShowWarningBox(const std::wstring& text);
// Title "Information", information icon, OK.
void ShowInfoBox(const std::wstring& text);
// Title "Confirm", question icon, Yes and No; true when the user answered Yes.
bool ShowConfirmBox(const std::wstring& text);

// The window the boxes belong to: the active window of the program, else its main form.
HWND MessageBoxOwner();
