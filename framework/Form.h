// Top-level windows: normal and modal forms with caption, client size, size constraints,
// window state, menu commands and keyboard handling.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Control.h"

namespace fw {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };
enum class TBorderStyle { bsSizeable, bsSingle, bsDialog, bsToolWindow, bsNone };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

constexpr int mrNone = 0;
constexpr int mrOk = IDOK;
constexpr int mrCancel = IDCANCEL;
constexpr int mrYes = IDYES;
constexpr int mrNo = IDNO;
constexpr int mrYesToAll = 10;

// Menu items and accelerators name their handler through a command number.
UINT RegisterCommand(std::function<void()> handler);
void UnregisterCommand(UINT id);
bool RunCommand(UINT id);

// What a form's window is made with when its maker asks for it: under Wine each later change of
// a top-level window's bounds or frame (a menu bar given) costs 2-3 ms.
struct TFormWindow {
    // Made at the maximized bounds and shown maximized; the client size set later is the one
    // it is restored to.
    bool maximized = false;
    // The menu bar, complete: a bar that gains items after the window is made stays empty
    // until the frame is worked out again.
    HMENU menuBar = nullptr;
};

// Asks TForm's constructor to leave the window for MakeWindow.
struct TMakeWindowLater {};

class TForm : public TControl {
public:
    explicit TForm(TForm* owner = nullptr, TBorderStyle border = TBorderStyle::bsSizeable);
    // The window is made by MakeWindow; until then nothing may ask for the handle.
    TForm(TMakeWindowLater, TBorderStyle border = TBorderStyle::bsSizeable);
    ~TForm() override;

    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& caption) { SetText(caption); }
    void SetClientSize(int width, int height);
    void SetConstraints(int minWidth, int minHeight, int maxWidth = 0, int maxHeight = 0);
    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    void SetPosition(TPosition position) { position_ = position; }
    void SetMenu(HMENU menu);
    HMENU Menu() const { return menu_; }
    TForm* Owner() const { return owner_; }

    void Show();
    void Hide();
    void Close();
    void BringToFront();
    int ShowModal();
    // The same, with the question the form asks as the request's text for the dialog seam.
    int ShowModal(const std::wstring& text);
    // The modal loop itself, without asking the dialog seam: for windows that ask the seam
    // with a request of their own (one that carries their result text).
    int RunModalLoop();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // Keys this form handles before the focused control sees them (VCL's KeyPreview with shortcuts).
    void AddShortcut(UINT virtualKey, bool ctrl, bool shift, bool alt, std::function<void()> handler);
    // Alt and the letter after "&" in a control's caption act on that control as in a dialog:
    // a button is clicked, a check box or radio button clicked and focused, a label focuses its
    // FocusControl; a letter several controls share moves the focus to the next of them.
    void SetMnemonics(bool on) { mnemonics_ = on; }

    std::function<void(TForm*)> OnShow;
    std::function<void(TForm*)> OnActivate;
    std::function<void(TForm*, bool& canClose)> OnCloseQuery;
    std::function<void(TForm*, TCloseAction& action)> OnClose;

    // Keyboard messages the form takes before they are dispatched: shortcuts and Tab.
    virtual bool PreTranslateMessage(MSG& msg);

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void MakeWindow(const TFormWindow& window);

private:
    void ApplyPosition();
    bool HandleMnemonic(UINT virtualKey);
    // The window Tab (Shift+Tab when backwards) goes to from the focused one.
    HWND NextTabStop(HWND from, bool backwards) const;

    struct Shortcut {
        UINT key;
        bool ctrl, shift, alt;
        std::function<void()> handler;
    };
    TForm* owner_;
    TBorderStyle border_;
    TPosition position_ = TPosition::poDesigned;
    TWindowState pendingState_ = TWindowState::wsNormal;
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
    HMENU menu_ = nullptr;
    bool modal_ = false;
    bool shownOnce_ = false;
    bool mnemonics_ = false;
    RECT normalBounds_{};  // the place and client area of a window opened maximized, for its restore
    RECT maximizedBounds_{};  // the bounds it was given for its maximized show
    void TakeMaximizedBounds();
    // Records the normal bounds of a window about to be shown maximized.
    bool GiveNormalBounds();
    // Shows the window as it stands and leaves its drawing to the paint messages.
    bool ShowLeavingPaintToMessages();
    int modalResult_ = mrNone;
    std::vector<Shortcut> shortcuts_;
};

}  // namespace fw
