#include "framework/Dialogs.h"

namespace fw {

static DialogHandler& CurrentHandler() {
    static DialogHandler handler;
    return handler;
}

DialogHandler SetDialogHandler(DialogHandler handler) {
    DialogHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

namespace {
int modalDepth = 0;
}

bool ModalDialogRunning() { return modalDepth > 0; }

int RunModalDialog(DialogRequest& request, const std::function<int()>& showForReal) {
    struct Depth {
        Depth() { ++modalDepth; }
        ~Depth() { --modalDepth; }
    } depth;
    if (auto& handler = CurrentHandler()) {
        if (std::optional<int> answer = handler(request)) return *answer;
    }
    return showForReal();
}

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    DialogRequest request;
    request.kind = DialogRequest::Kind::MessageBox;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.flags = flags;
    return RunModalDialog(request, [&] { return MessageBoxW(owner, text.c_str(), caption.c_str(), flags); });
}

}  // namespace fw
