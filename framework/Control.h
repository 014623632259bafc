// The base of every control: one object attached to one window, with alignment inside its
// parent, visibility, font and colours, and the notifications of its children reflected to them.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Font.h"

namespace fw {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The edges of its parent a control keeps its distance to when the parent is resized.
struct TAnchors {
    bool left = true, top = true, right = false, bottom = false;
    bool operator==(const TAnchors&) const = default;
};

constexpr COLORREF clBlack = 0x000000;
constexpr COLORREF clWhite = 0xFFFFFF;
COLORREF ColorWindow();
COLORREF ColorWindowText();
COLORREF ColorBtnFace();

// The window classes the framework registers for its own containers and forms.
extern const wchar_t* const kPanelClass;
extern const wchar_t* const kFormClass;
void RegisterFrameworkClasses();

// Asks a container for no window of its own (see TControl::Windowless).
struct TWithoutWindow {};
inline constexpr TWithoutWindow kWithoutWindow{};

// Modifier keys as the handlers see them.
struct TShiftState {
    bool shift = false, ctrl = false, alt = false;
    // As the message being handled found them. One request to the Wine server for the three:
    // each GetKeyState is one.
    static TShiftState Current();
};

// Sees a window's messages before its procedure (and before its control's object): returns true
// when it handled one, with the answer in result.
using TMessageFilter = std::function<bool(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

// Puts filter in front of any window, a control's or not, kept in the process like the controls'
// own procedures (no window property, no subclassing by the common controls: under Wine both
// cost a round trip to the server on every message). The latest filter sees the messages first;
// an owner putting one on the same window again replaces its own. Filters end with their window
// (they still see its WM_NCDESTROY).
void AddMessageFilter(HWND hwnd, const void* owner, TMessageFilter filter);
void RemoveMessageFilter(HWND hwnd, const void* owner);

class TControl {
public:
    explicit TControl(TControl* parent);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    static TControl* FromHandle(HWND hwnd);

    HWND Handle() const { return hwnd_; }
    bool HandleAllocated() const { return hwnd_ != nullptr; }
    // A control without a window of its own: the nearest ancestor with one (its host) paints it
    // in its bounds and hands it the mouse. Under Wine every window costs server round trips to
    // make, move, show and paint.
    bool Windowless() const { return windowless_; }
    // The nearest control with a window: this one, or the ancestor a windowless control lives in.
    TControl* Host() const;
    // The bounds in the client coordinates of the host's window.
    RECT BoundsInHost() const;
    // What lies at a point of this window's client area, child windows aside: the deepest
    // windowless control there, or this control.
    TControl* ControlAt(POINT clientPoint);
    TControl* Parent() const { return parent_; }
    const std::vector<TControl*>& Controls() const { return children_; }
    std::wstring Name() const { return name_; }
    void SetName(const std::wstring& name) { name_ = name; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    RECT ClientRect() const;
    // True when the window has something outside its client area: a frame, border or scroll bar.
    bool HasFrame() const;
    int ClientWidth() const;
    int ClientHeight() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    // Takes the distances to the anchored edges from the present bounds and parent size.
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // True when this control and all its parents are visible.
    bool Showing() const;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool TabStop() const;
    void SetTabStop(bool on);

    std::wstring Text() const;
    void SetText(const std::wstring& text);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF color);
    COLORREF FontColor() const { return font_.color; }
    void SetFontColor(COLORREF color);

    void SetFocus();
    bool Focused() const;
    void Invalidate();
    void Update();

    // Lays out the aligned children in the client area, in the order they were created.
    void Realign();
    // Holds back the layout while many children are made or change: meanwhile the bounds and
    // fonts of every control inside are kept in the objects only, and the last EnableAlign lays
    // them out and gives each window its final bounds and font, once.
    void DisableAlign() { ++alignLock_; }
    void EnableAlign();
    // True while an enclosing control holds back the layout.
    bool LayoutHeld() const;

    // While it lives, the next control made in parent is aligned before its window is made, so
    // that the window is made where the layout puts it, not moved there. Size: the height of a
    // top or bottom control, the width of a left or right one.
    class TMakeAligned {
    public:
        TMakeAligned(TControl* parent, TAlign align, int size = 0);
        ~TMakeAligned();
        TMakeAligned(const TMakeAligned&) = delete;
        TMakeAligned& operator=(const TMakeAligned&) = delete;

    private:
        friend class TControl;
        static thread_local TMakeAligned* current_;
        TControl* parent_;
        TAlign align_;
        int size_;
        TMakeAligned* outer_;
    };

    std::function<void(TControl*)> OnClick;
    std::function<void(TControl*)> OnDblClick;
    std::function<void(TControl*)> OnResize;

protected:
    struct CreateParams {
        const wchar_t* className = kPanelClass;
        DWORD style = 0;
        DWORD exStyle = 0;
        std::wstring text;
        HWND parentWindow = nullptr;  // overrides the parent control's window (forms: the owner)
        HMENU menuOrId = nullptr;
        // False for a window that draws no text with a font it is sent (the framework's own
        // classes select Font() themselves): it is sent none.
        bool textFont = true;
    };
    // Derived constructors call this once they know their class and styles.
    void CreateHandle(const CreateParams& params);
    // Or this, for a control that lives in its host's window. A windowless container's windowed
    // children are children of the host's window, placed in its coordinates and hidden with it.
    void CreateWindowless();

    // A windowless control's part of its host's paint, the origin at its own top left; the host's
    // background is already there.
    virtual void PaintWindowless(HDC) {}
    // A mouse message over a windowless control (or to it, while it holds the mouse), the point
    // in its own coordinates; false lets the host handle it.
    virtual bool WindowlessMouse(UINT, WPARAM, POINT) { return false; }
    // The cursor over a windowless control, or nullptr for the host's.
    virtual HCURSOR WindowlessCursor(POINT) { return nullptr; }
    // A windowless control holds the mouse through its host's window until it lets go or the
    // capture is taken away (it then gets WM_CAPTURECHANGED).
    void CaptureMouse();
    void ReleaseMouse();
    // Moves over a windowless control reach it; once it asks, it gets a WM_MOUSELEAVE when the
    // mouse goes on to another control or window or leaves the host.
    void TrackMouseLeave();
    // Repaints a part of a windowless control, in its own coordinates.
    void InvalidatePart(RECT part);

    // Messages of this control's own window; the default passes them on.
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);

    // Notifications the parent window received from this control, reflected back here.
    virtual bool HandleCommand(WORD code, LRESULT& result);
    // The same with the command id, for controls whose items carry ids (toolbar buttons).
    virtual bool HandleCommandId(WORD id, WORD code, LRESULT& result);
    virtual bool HandleNotify(NMHDR* header, LRESULT& result);
    virtual bool HandleDrawItem(DRAWITEMSTRUCT* item);
    virtual bool HandleMeasureItem(MEASUREITEMSTRUCT* item);
    virtual bool HandleCtlColor(HDC dc, HBRUSH& brush);
    virtual bool HandleScroll(UINT msg, WPARAM wParam);

    // The part of the client area the aligned children share (a caption bar or a border left out).
    virtual RECT AlignRect() const;

    // Called after the window changed size.
    virtual void Resized();
    // Paints the background in Color() when one is set.
    virtual bool EraseBackground(HDC dc);
    // Called after Color() or FontColor() changed, for controls that paint with their own colours.
    virtual void ColorChanged() {}

    HBRUSH BackgroundBrush();

private:
    friend class TForm;
    friend void AddMessageFilter(HWND, const void*, TMessageFilter);
    friend void RemoveMessageFilter(HWND, const void*);
    static LRESULT CALLBACK HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
    void Detach();
    void AlignChildren();
    void AnchorChildren();
    void RememberAnchorDistances();
    void RequestParentRealign();
    void ApplyVisibility();
    // The windowless control under a point of this host's client area, the deepest one.
    TControl* WindowlessAt(POINT p);
    bool HasWindowlessChildren() const;
    // Where this control's own coordinates start in its host's: its windowless ancestors' offsets.
    POINT ParentOriginInHost() const;
    bool HiddenByWindowlessParent() const;
    // Takes the bounds the parent's layout gives this control, before its window is made.
    void TakePlaceFromLayout();
    // Moves and shows or hides the windows of the windowed controls inside a windowless one.
    void PlaceWindowsInside();
    void ShowWindowsInside(bool shown);
    bool RouteWindowlessMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    // Of a host: the mouse is over another windowless control (or none); the last one hears it left.
    void SetMouseOver(TControl* control);
    void PaintWindowlessChildren(HDC dc);
    void InvalidateInHost();
    void ApplyBounds();
    bool WindowHasBounds() const;
    // The window's rectangle in this control's parent's coordinates.
    RECT WindowBoundsInParent() const;
    // Where the layout puts each visible aligned child, in order.
    void LayOut(const std::function<void(TControl*, int, int, int, int)>& place);
    void ApplyFont();
    void ApplyHeldFonts();
    void ApplyHeldLayout();
    RECT ParentClientRect() const;

    HWND hwnd_ = nullptr;
    bool windowless_ = false;
    TControl* mouseHolder_ = nullptr;   // of a host: the windowless control holding the mouse
    TControl* mousePressed_ = nullptr;  // of a host: the windowless control that had the last press
    TControl* mouseOver_ = nullptr;     // of a host: the windowless control the mouse last moved over
    bool leaveAsked_ = false;           // of a host: its window asked for a WM_MOUSELEAVE
    std::wstring text_;                // of a windowless control
    WNDPROC controlProc_ = nullptr;  // the window's own procedure, which HookProc goes on to
    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
    std::wstring name_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = TAlign::alNone;
    TAnchors anchors_;
    int anchorRight_ = 0, anchorBottom_ = 0;  // distances to the parent's right and bottom edges
    bool inAnchor_ = false;
    bool visible_ = true;
    int alignLock_ = 0;
    bool inAlign_ = false;
    bool inSetBounds_ = false;
    // Held back while an enclosing control's layout was: the window still has other bounds, its
    // children wait for their layout, the window has not had its font.
    bool boundsHeld_ = false;
    bool alignHeld_ = false;
    bool fontHeld_ = false;
    bool sendsFont_ = true;  // the window draws text with the font it is sent
    TFont font_;
    COLORREF color_ = clDefault;
    HBRUSH brush_ = nullptr;
};

}  // namespace fw
