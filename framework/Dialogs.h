// The one way the program shows message boxes and modal windows. A test installs a handler
// that answers them, so that no box ever waits for a person.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace fw {

class TForm;

struct DialogRequest {
    enum class Kind { MessageBox, ModalForm, ShellDialog };
    Kind kind = Kind::MessageBox;
    HWND owner = nullptr;
    std::wstring caption;
    std::wstring text;
    UINT flags = 0;            // MB_* for message boxes
    TForm* form = nullptr;     // the form about to be shown modally
    std::wstring name;         // which shell dialog or form ("BrowseForFolder", "TNetPathDlg", ...)
    std::wstring resultText;   // what a dialog that returns text answers (a folder, a path)
};

// Returns the button or modal result (IDOK, IDYES, ...), or nothing to show the dialog for real.
using DialogHandler = std::function<std::optional<int>(DialogRequest&)>;

// Installs a handler and returns the one it replaces; an empty handler shows everything.
DialogHandler SetDialogHandler(DialogHandler handler);

// Every message box of the program goes through here (MessageBoxW flags and results).
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);

// Every modal window and shell dialog goes through here: the handler answers, or showForReal runs.
int RunModalDialog(DialogRequest& request, const std::function<int()>& showForReal);

// True while a message box or modal window is open: work that would change what the code
// around it looks at (a list read again, say) waits until it is closed.
bool ModalDialogRunning();

}  // namespace fw
