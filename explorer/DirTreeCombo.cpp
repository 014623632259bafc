#ifndef OEMRESOURCE
#define OEMRESOURCE  // the system's combo-box arrow bitmap
#endif
#include "explorer/DirTreeCombo.h"

#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <stdexcept>

#include "explorer/DirTree.h"
#include "explorer/DirTreeRules.h"
#include "explorer/FileListView.h"
#include "explorer/PathHelpers.h"
#include "explorer/ShellChangeNotify.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellInfoCache.h"
#include "explorer/ShellInfoRules.h"
#include "framework/Application.h"

namespace {

const std::wstring kMyComputer = L"My Computer";

// Folders made, removed or renamed, and drives added or removed.
constexpr LONG kShellEvents[] = {SHCNE_MKDIR, SHCNE_RMDIR, SHCNE_DRIVEREMOVED, SHCNE_DRIVEADD, SHCNE_RENAMEFOLDER};
constexpr LONG kShellEventMask = 0x20198;
const wchar_t* const kDropDownClass = L"TFxDirTreeView";

constexpr int kButtonWidth = 17;
constexpr int kIconLeft = 5;
constexpr int kTextLeftWithIcon = 23;

bool DirectoryExists(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Paths past MAX_PATH are listed through the extended-length form.
std::wstring ListingPath(const std::wstring& path) {
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

bool IsFolderEntry(const WIN32_FIND_DATAW& fd) {
    return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcscmp(fd.cFileName, L".") != 0 &&
           wcscmp(fd.cFileName, L"..") != 0;
}

bool HasAnySubfolder(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(ListingPath(AddBackslash(path) + L"*.*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    do {
        found = IsFolderEntry(fd);
    } while (!found && FindNextFileW(find, &fd));
    FindClose(find);
    return found;
}

// A tree-view class of its own: the drop-down saves what lies under it instead of making the
// windows below repaint when it closes.
const wchar_t* DropDownClass() {
    static const wchar_t* name = nullptr;
    if (!name) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        name = WC_TREEVIEWW;
        if (GetClassInfoExW(nullptr, WC_TREEVIEWW, &wc)) {
            wc.style = CS_SAVEBITS;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = kDropDownClass;
            if (RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) name = kDropDownClass;
        }
    }
    return name;
}

}  // namespace

// Turns the mouse wheel over the combo into the Up and Down keys.
class TNewWindowProc {
public:
    explicit TNewWindowProc(TFxDirTreeCombo28* combo) : combo_(combo) {
        fw::AddMessageFilter(combo_->Handle(), this, Filter);
    }
    ~TNewWindowProc() {
        if (combo_->Handle()) fw::RemoveMessageFilter(combo_->Handle(), this);
    }
    TNewWindowProc(const TNewWindowProc&) = delete;
    TNewWindowProc& operator=(const TNewWindowProc&) = delete;

private:
    static bool Filter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
        if (msg != WM_MOUSEWHEEL) return false;
        result = SendMessageW(hwnd, WM_KEYDOWN, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN, 0);
        return true;
    }
    TFxDirTreeCombo28* combo_;
};

// ---- TFxSpeedButton ------------------------------------------------------------------------

TFxSpeedButton::TFxSpeedButton(fw::TControl* parent) : fw::TControl(parent) {
    CreateParams p;
    p.className = fw::kPanelClass;
    CreateHandle(p);
}

TFxSpeedButton::~TFxSpeedButton() {
    if (glyph_) DeleteObject(glyph_);
}

void TFxSpeedButton::SetGlyph(HBITMAP bitmap) {
    if (!bitmap) return;
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0));
    if (!copy) return;
    if (glyph_) DeleteObject(glyph_);
    glyph_ = copy;
    Invalidate();
}

void TFxSpeedButton::SetDown(bool down) {
    if (down_ == down) return;
    down_ = down;
    Invalidate();
}

void TFxSpeedButton::Paint(HDC dc) {
    RECT r = ClientRect();
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down_ ? DFCS_PUSHED : 0));
    if (!glyph_) return;
    BITMAP bm{};
    GetObjectW(glyph_, sizeof(bm), &bm);
    int shift = down_ ? 1 : 0;
    int x = (r.right - bm.bmWidth) / 2 + shift, y = (r.bottom - bm.bmHeight) / 2 + shift;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, glyph_);
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

LRESULT TFxSpeedButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Handle(), &ps);
            Paint(dc);
            EndPaint(Handle(), &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Pressed without taking the focus: the combo keeps it.
            SetCapture(Handle());
            tracking_ = true;
            SetDown(true);
            return 0;
        case WM_MOUSEMOVE:
            if (tracking_) {
                RECT r = ClientRect();
                POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                SetDown(PtInRect(&r, pt) != FALSE);
            }
            return 0;
        case WM_LBUTTONUP: {
            if (!tracking_) return 0;
            bool clicked = down_;
            tracking_ = false;
            ReleaseCapture();
            SetDown(false);
            if (clicked && OnClick) OnClick(this);
            return 0;
        }
        case WM_CAPTURECHANGED:
            tracking_ = false;
            SetDown(false);
            return 0;
        case WM_RBUTTONUP:
            return 1;
        case WM_SETCURSOR:
            if (cursor_) {
                ::SetCursor(cursor_);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return fw::TControl::WndProc(msg, wParam, lParam);
}

// ---- TFxDirTreeView ------------------------------------------------------------------------

TFxDirTreeView::TFxDirTreeView(TFxDirTreeCombo28* combo)
    : fw::TCustomTreeView(combo,
                          [combo] {
                              CreateParams p;
                              p.className = DropDownClass();
                              p.style = WS_POPUP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
                              p.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
                              // The owner: the drop-down stays with the combo's window.
                              p.parentWindow = combo->Handle();
                              return p;
                          }()),
      combo_(combo) {
    // The control draws its selection as focused from the start.
    DefaultHandler(WM_SETFOCUS, 0, 0);
}

void TFxDirTreeView::CheckFocusLater() {
    // While the focus moves between two top-level windows it may rest on neither for a moment,
    // so where it went is looked at once the move is over.
    if (IsOpen()) PostMessageW(Handle(), kCheckFocusMessage, 0, 0);
}

bool TFxDirTreeView::IsOpen() const { return Handle() && IsWindowEnabled(Handle()) && IsWindowVisible(Handle()); }

void TFxDirTreeView::SetExpandRoot(bool on) {
    expandRoot_ = on;
    if (on)
        if (fw::TTreeNode root = FirstNode()) root.Expand(false);
}

void TFxDirTreeView::Rebuild() {
    fw::TTreeUpdate update(*this);
    AddRootNode();
    AddDriveNodes();
}

void TFxDirTreeView::AddRootNode() { AddComputerNode(*this); }

void TFxDirTreeView::AddDriveNodes() {
    fw::TTreeUpdate update(*this);
    fw::TTreeNode root = FirstNode();
    if (!root) return;
    TCriticalErrorModeGuard quiet;
    LogicalDriveMask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(LogicalDriveMask & (1u << i))) continue;
        wchar_t letter = static_cast<wchar_t>(L'A' + i);
        std::wstring drive = std::wstring(1, letter) + L":\\";
        // Wine keeps a removed drive's bit until its server restarts; such a drive has no node.
        if (GetDriveTypeW(drive.c_str()) == DRIVE_NO_ROOT_DIR) continue;
        SHFILEINFOW sfi{};
        SHGetFileInfoW(drive.c_str(), 0, &sfi, sizeof(sfi), SHGFI_DISPLAYNAME);
        fw::TTreeNode node = AddChild(root, DriveNodeText(letter, sfi.szDisplayName));
        node.SetHasChildren(true);
        node.SetImageIndex(SmallIconIndex(drive));
        node.SetSelectedIndex(OpenIconIndex(drive));
    }
}

void TFxDirTreeView::AddFolderNodes(const std::wstring& path, fw::TTreeNode node) {
    std::wstring dir = AddBackslash(path);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(ListingPath(dir + L"*.*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!IsFolderEntry(fd)) continue;
        std::wstring full = dir + fd.cFileName;
        fw::TTreeNode child = AddChild(node, fd.cFileName);
        child.SetHasChildren(HasAnySubfolder(full));
        // Plain folders share their pictures; only customised ones are asked about by path.
        if (IconSourceOf(fd.cFileName, fd.dwFileAttributes) == TIconSource::PlainFolder) {
            child.SetImageIndex(ShellInfo().KindIcon(fd.cFileName, fd.dwFileAttributes));
            child.SetSelectedIndex(ShellInfo().PlainFolderOpenIcon(full));
        } else {
            child.SetImageIndex(ShellInfo().SmallIconByPath(full, false));
            child.SetSelectedIndex(ShellInfo().SmallIconByPath(full, true));
        }
    } while (FindNextFileW(find, &fd));
    FindClose(find);
}

bool TFxDirTreeView::CanExpand(fw::TTreeNode node) {
    if (!node.HasFirstChild()) {
        nodePath_ = PickPath(node);
        // The computer has drives, not folders; they come from AddDriveNodes.
        if (node.Level() > 0 && !nodePath_.empty()) {
            fw::THourGlass wait;
            TCriticalErrorModeGuard quiet;
            node.SetHasChildren(false);
            AddFolderNodes(nodePath_, node);
        }
    }
    return fw::TCustomTreeView::CanExpand(node);
}

void TFxDirTreeView::Expanded(fw::TTreeNode node) {
    SortChildren(node);
    fw::TCustomTreeView::Expanded(node);
}

std::wstring TFxDirTreeView::PickPath(fw::TTreeNode node) const {
    if (!node) return {};
    if (node.Level() == 0) return kMyComputer;
    std::wstring s;
    for (fw::TTreeNode n = node; n; n = n.Parent()) {
        int level = n.Level();
        if (level == 1)
            s = DriveOfNodeText(n.Text()) + L"\\" + s;
        else if (level >= 2)
            s = s.empty() ? n.Text() : n.Text() + L"\\" + s;
    }
    return s;
}

bool TFxDirTreeView::Walk(const std::wstring& path) {
    fw::TTreeUpdate update(*this);
    fw::TTreeNode root = FirstNode();
    if (!root) return false;
    if (root.Expanded()) root.Collapse(true);
    if (SameTreeText(RemoveBackslash(path), kMyComputer)) {
        Select(root);
        return true;
    }
    fw::TTreeNode current = root;
    std::wstring rest = AddBackslash(path);
    bool matched = false;
    for (auto slash = rest.find(L'\\'); slash != std::wstring::npos; slash = rest.find(L'\\')) {
        std::wstring component = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
        fw::TTreeNode match;
        for (fw::TTreeNode child = current.FirstChild(); child; child = child.NextSibling()) {
            std::wstring key = child.Level() == 1 ? DriveOfNodeText(child.Text()) + L"\\" : child.Text() + L"\\";
            if (SameTreeText(key, component)) {
                match = child;
                break;
            }
        }
        if (!match) break;
        Select(match);
        match.Expand(false);
        matched = true;
        current = match;
        if (!current.HasFirstChild()) break;
    }
    return matched;
}

std::wstring TFxDirTreeView::Pick() {
    std::wstring previous = selectedPath_;
    if (!SameTreeText(previous, kMyComputer)) previous = AddBackslash(previous);
    fw::TTreeNode node = Selected();
    std::wstring path = PickPath(node);
    if (node && node.Level() == 1) {
        UINT type = GetDriveTypeW(path.c_str());
        if ((type == DRIVE_REMOVABLE || type == DRIVE_CDROM) && !CheckDriveReady(path[0], true)) {
            Walk(previous);
            return previous;
        }
    }
    previousPath_ = path;
    return path;
}

bool TFxDirTreeView::PointInside(int x, int y) const {
    RECT r = ClientRect();
    POINT pt{x, y};
    return PtInRect(&r, pt) != FALSE;
}

void TFxDirTreeView::Open() {
    mouseInside_ = false;
    SetEnabled(true);
    Show();
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (GetFocus() != Handle()) SetFocus();
    // Until the mouse comes inside, a click anywhere arrives here and closes the drop-down.
    SetCapture(Handle());
}

void TFxDirTreeView::Close(bool refocus) {
    bool open = IsOpen();
    if (open && refocus) combo_->SetFocus();
    if (GetCapture() == Handle()) ReleaseCapture();
    mouseInside_ = false;
    SetEnabled(false);
    Hide();
}

void TFxDirTreeView::MouseMoved(int x, int y) {
    if (!IsOpen()) return;
    bool inside = PointInside(x, y);
    if (inside && !mouseInside_) {
        mouseInside_ = true;
        if (GetCapture() == Handle()) ReleaseCapture();
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&tme);
    }
    if (!inside) return;
    // The selection follows the mouse over the labels.
    TVHITTESTINFO ht{};
    ht.pt = {x, y};
    HTREEITEM item = TreeView_HitTest(Handle(), &ht);
    if (item && (ht.flags & TVHT_ONITEMLABEL) && TreeView_GetSelection(Handle()) != item) Select({this, item});
}

void TFxDirTreeView::MouseDown(fw::TMouseButton button, fw::TShiftState shift, int x, int y) {
    fw::TCustomTreeView::MouseDown(button, shift, x, y);
    if (button != fw::mbLeft || !IsWindowVisible(Handle())) return;
    if (!PointInside(x, y)) {
        Close(true);
        return;
    }
    // The expand buttons and the empty room keep the drop-down open.
    fw::TTreeNode node = NodeAtItemOrIcon(x, y);
    if (!node) return;
    Select(node);
    combo_->PickedWithMouse();
}

void TFxDirTreeView::KeyDown(WORD& key, fw::TShiftState shift) {
    // The tree moves its own selection; picking, closing and refreshing are the combo's keys.
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_F4 || key == VK_F5) {
        combo_->KeyDown(key, shift);
        key = 0;
        return;
    }
    fw::TCustomTreeView::KeyDown(key, shift);
}

LRESULT TFxDirTreeView::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_MOUSEMOVE: {
            LRESULT r = fw::TCustomTreeView::WndProc(msg, wParam, lParam);
            MouseMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return r;
        }
        case WM_MOUSELEAVE:
            mouseInside_ = false;
            // Outside again: the next click anywhere must come here.
            if (IsOpen()) SetCapture(Handle());
            break;
        case WM_KILLFOCUS: {
            LRESULT r = fw::TCustomTreeView::WndProc(msg, wParam, lParam);
            CheckFocusLater();
            return r;
        }
        case kCheckFocusMessage:
            // Focus that left both the combo and the drop-down closes it.
            if (IsOpen()) {
                HWND focus = GetFocus();
                if (focus != Handle() && focus != combo_->Handle()) Close(false);
            }
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS;
        default:
            break;
    }
    return fw::TCustomTreeView::WndProc(msg, wParam, lParam);
}

// ---- TFxDirTreeCombo28 ---------------------------------------------------------------------

TFxDirTreeCombo28::TFxDirTreeCombo28(fw::TControl* parent) : fw::TEdit(parent, NoCreate{}) {
    SetBounds(Left(), Top(), 216, 21);
    // Multi-line, so that the text's rectangle can leave room for the icon and the button.
    CreateEdit(ES_MULTILINE | ES_READONLY | WS_CLIPCHILDREN);
    SetBounds(Left(), Top(), 216, 21);

    btn_ = std::make_unique<TFxSpeedButton>(this);
    tree_ = std::make_unique<TFxDirTreeView>(this);
    wheelHook_ = std::make_unique<TNewWindowProc>(this);

    // The system's small image list, borrowed through the Windows folder.
    windowsDir_ = GetShellFolder(sfWindows);
    SHFILEINFOW sfi{};
    images_ = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(windowsDir_.c_str(), 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (images_) tree_->SetImages(images_);
    shellNotify_ = std::make_unique<TShellChangeNotify>(kShellEventMask, [this](LONG event) { ShellChanged(event); });

    btn_->SetBounds(Width() - 21, 0, kButtonWidth, kButtonWidth);
    btn_->SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    btn_->OnClick = [this](fw::TControl*) { DropDownToggle(); };
    comboGlyph_ = static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCEW(OBM_COMBO), IMAGE_BITMAP, 0, 0, 0));
    btn_->SetGlyph(comboGlyph_);

    tree_->SetBounds(0, 0, 0, treeHeight_);
    tree_->Rebuild();
    tree_->SetExpandRoot(true);
    tree_->SetReadOnly(true);
    tree_->SetEnabled(false);
    tree_->Hide();
    if (!tree_->Selected()) {
        if (fw::TTreeNode root = tree_->FirstNode()) {
            iconIndex_ = root.ImageIndex();
            SetText(root.Text());
        }
        tree_->SetSelectedPath(kMyComputer);
    }

    // The hint: its colour and pauses as the combo's pop-up hints are shown.
    hintWindow_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (hintWindow_) {
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = Handle();
        ti.uId = reinterpret_cast<UINT_PTR>(Handle());
        ti.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(hintWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        SendMessageW(hintWindow_, TTM_SETMAXTIPWIDTH, 0, 600);
        SendMessageW(hintWindow_, TTM_SETTIPBKCOLOR, GetSysColor(COLOR_INFOBK), 0);
        SendMessageW(hintWindow_, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
        SendMessageW(hintWindow_, TTM_SETDELAYTIME, TTDT_RESHOW, 25);
        SendMessageW(hintWindow_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 10000);
        SendMessageW(hintWindow_, TTM_ACTIVATE, FALSE, 0);
    }
    SetFormattingRect();
}

TFxDirTreeCombo28::~TFxDirTreeCombo28() {
    TFxFilelistView28::ComponentDestroyed(this);
    shellNotify_.reset();
    if (hintWindow_) DestroyWindow(hintWindow_);
    wheelHook_.reset();
    if (tree_ && tree_->Handle()) TreeView_DeleteAllItems(tree_->Handle());
    tree_.reset();
    btn_.reset();
    if (comboGlyph_) DeleteObject(comboGlyph_);
}

// ---- Shell change notification -------------------------------------------------------------

void TFxDirTreeCombo28::ShellChanged(LONG event) {
    bool known = false;
    for (LONG e : kShellEvents) known = known || e == event;
    if (!known) return;
    std::wstring remembered = SelectedPath();
    fw::TTreeUpdate noFlicker(*tree_);
    Rebuild();
    if (fw::TTreeNode root = tree_->FirstNode(); root && !root.Expanded()) root.Expand(false);
    if (!remembered.empty()) ComboOpenPath(remembered);
    if (fileList_) {
        fileList_->SetDirectory(remembered);
        fileList_->UpdateFileList();
    }
}

// ---- Properties ----------------------------------------------------------------------------

const std::wstring& TFxDirTreeCombo28::SelectedPath() const { return tree_->SelectedPath(); }

void TFxDirTreeCombo28::SetSelectedPath(const std::wstring& path) {
    if (!SameTreeText(tree_->SelectedPath(), path)) tree_->SetSelectedPath(path);
    if (fileList_) fileList_->SetDirectory(SelectedPath());
}

void TFxDirTreeCombo28::SetFileList(TFxFilelistView28* list) {
    fileList_ = list;
    if (fileList_ && !SelectedPath().empty()) {
        fileList_->SetDirectory(SelectedPath());
        fileList_->UpdateFileList();
    }
}

bool TFxDirTreeCombo28::ExpandRoot() const { return tree_->ExpandRoot(); }
void TFxDirTreeCombo28::SetExpandRoot(bool on) { tree_->SetExpandRoot(on); }
bool TFxDirTreeCombo28::HideSelection() const { return tree_->HideSelection(); }
void TFxDirTreeCombo28::SetHideSelection(bool on) { tree_->SetHideSelection(on); }
HBITMAP TFxDirTreeCombo28::Glyph() const { return btn_->Glyph(); }
void TFxDirTreeCombo28::SetGlyph(HBITMAP bitmap) { btn_->SetGlyph(bitmap); }

std::wstring TFxDirTreeCombo28::Hint() const {
    if (tree_->Selected()) return L"SelectedPath =\r" + SelectedPath();
    return L"Selected = nil";
}

// ---- Drop-down -----------------------------------------------------------------------------

void TFxDirTreeCombo28::DropDownToggle() {
    const bool open = tree_->IsOpen();
    SetFocus();
    RECT r{};
    GetWindowRect(Handle(), &r);
    POINT at{r.left, r.bottom};
    // Near the bottom of the screen the tree opens above the combo.
    if (GetSystemMetrics(SM_CYSCREEN) < at.y + treeHeight_) at.y = r.top - treeHeight_;
    tree_->SetBounds(at.x, at.y, r.right - r.left, treeHeight_);
    if (open)
        tree_->Close(true);
    else
        tree_->Open();
    if (hintWindow_) SendMessageW(hintWindow_, TTM_ACTIVATE, FALSE, 0);
}

void TFxDirTreeCombo28::Rebuild() { tree_->Rebuild(); }

void TFxDirTreeCombo28::ComboOpenPath(const std::wstring& path) {
    if (path.size() <= 1 || !DirectoryExists(path)) return;
    std::wstring wanted = AddBackslash(path);
    tree_->Walk(wanted);
    if (tree_->Selected()) ShowSelectedNode();
    if (!SameTreeText(SelectedPath(), wanted)) SetSelectedPath(wanted);
    if (OnPathChange) OnPathChange(this, SelectedPath());
}

void TFxDirTreeCombo28::ShowSelectedNode() {
    fw::TTreeNode node = tree_->Selected();
    if (!node) return;
    iconIndex_ = node.ImageIndex();
    SetText(node.Text());
    SetFormattingRect();
    Invalidate();
}

void TFxDirTreeCombo28::PickedWithMouse() {
    SetSelectedPath(tree_->Pick());
    ShowSelectedNode();
    if (OnPathChange) OnPathChange(tree_.get(), SelectedPath());
    tree_->Close(true);
}

void TFxDirTreeCombo28::PickByKey() {
    if (!tree_->Selected()) {
        tree_->Close(true);
        return;
    }
    SetSelectedPath(tree_->Pick());
    if (OnPathChange) OnPathChange(this, SelectedPath());
    tree_->Close(true);
    ShowSelectedNode();
}

// ---- Keys ----------------------------------------------------------------------------------

void TFxDirTreeCombo28::KeyDown(WORD& key, fw::TShiftState shift) {
    bool endedEarly = false;
    switch (key) {
        case VK_RETURN:
            PickByKey();
            break;
        case VK_ESCAPE:
            if (tree_->IsOpen()) tree_->Close(true);
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            HWND tv = tree_->Handle();
            fw::TTreeNode root = tree_->FirstNode();
            fw::TTreeNode node = tree_->Selected();
            if (!node && root) {
                tree_->Select(root);
                root.Expand(false);
                node = root;
            }
            if (!node) break;
            if (key == VK_RIGHT) {
                node.Expand(false);
            } else if (key == VK_LEFT) {
                if (node.Expanded()) node.Collapse(true);
                HTREEITEM previous = TreeView_GetPrevVisible(tv, node.ItemId());
                if (node == root || !previous || previous == root.ItemId())
                    endedEarly = true;
                else
                    tree_->Select({tree_.get(), previous});
            } else if (key == VK_UP) {
                HTREEITEM previous = TreeView_GetPrevVisible(tv, node.ItemId());
                if (node == root || !previous)
                    endedEarly = true;
                else
                    tree_->Select({tree_.get(), previous});
            } else if (tree_->IsOpen()) {
                HTREEITEM next = TreeView_GetNextVisible(tv, node.ItemId());
                if (next)
                    tree_->Select({tree_.get(), next});
                else
                    endedEarly = true;
            } else {
                DropDownToggle();
                key = VK_F4;
            }
            break;
        }
        case VK_F4:
            DropDownToggle();
            if (tree_->IsOpen()) tree_->SetFocus();
            break;
        case VK_F5:
            Rebuild();
            ComboOpenPath(SelectedPath());
            if (fileList_) fileList_->UpdateFileList();
            break;
        default:
            break;
    }
    if (!endedEarly && OnKeyDown) OnKeyDown(this, key, shift);
}

// ---- Window --------------------------------------------------------------------------------

bool TFxDirTreeCombo28::IconValid() const {
    return images_ && iconIndex_ >= 0 && iconIndex_ < ImageList_GetImageCount(images_);
}

void TFxDirTreeCombo28::SetFormattingRect() {
    if (!Handle() || !btn_) return;
    RECT r{IconValid() ? kTextLeftWithIcon : 0, 0, ClientWidth() - btn_->Width() - 2, ClientHeight() + 1};
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

void TFxDirTreeCombo28::Resized() {
    fw::TEdit::Resized();
    if (!btn_) return;
    btn_->SetBounds(Width() - btn_->Width() - 4, btn_->Top(), btn_->Width(), Height() - 4);
    SetFormattingRect();
}

void TFxDirTreeCombo28::PaintIcon() {
    if (!IconValid()) return;
    HDC dc = GetDC(Handle());
    ImageList_Draw(images_, iconIndex_, dc, kIconLeft, ClientHeight() / 2 - 8, ILD_TRANSPARENT);
    ReleaseDC(Handle(), dc);
}

void TFxDirTreeCombo28::MouseEntered() {
    mouseOver_ = true;
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&tme);
    if (!hintWindow_) return;
    if (tree_->IsOpen()) {
        SendMessageW(hintWindow_, TTM_ACTIVATE, FALSE, 0);
        return;
    }
    // The hint shows the path on a line of its own.
    std::wstring text = Hint();
    if (auto cr = text.find(L'\r'); cr != std::wstring::npos) text.insert(cr + 1, L"\n");
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(Handle());
    ti.lpszText = text.data();
    SendMessageW(hintWindow_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageW(hintWindow_, TTM_ACTIVATE, TRUE, 0);
}

LRESULT TFxDirTreeCombo28::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            LRESULT r = fw::TEdit::WndProc(msg, wParam, lParam);
            HideCaret(Handle());
            PaintIcon();
            return r;
        }
        case WM_SETFOCUS: {
            LRESULT r = fw::TEdit::WndProc(msg, wParam, lParam);
            HideCaret(Handle());
            return r;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            LRESULT r = fw::TEdit::WndProc(msg, wParam, lParam);
            HideCaret(Handle());
            return r;
        }
        case WM_KILLFOCUS: {
            LRESULT r = fw::TEdit::WndProc(msg, wParam, lParam);
            // Focus moving into the drop-down keeps it open; anywhere else closes it.
            if (tree_) tree_->CheckFocusLater();
            return r;
        }
        case WM_SETCURSOR:
            ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        case WM_KEYDOWN: {
            WORD key = static_cast<WORD>(wParam);
            KeyDown(key, fw::TShiftState::Current());
            if (key == 0) return 0;
            return fw::TEdit::WndProc(msg, key, lParam);
        }
        case WM_CHAR:
            // The text is never typed; Ctrl+C still copies it.
            if (wParam != 3) return 0;
            break;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            return 1;
        case WM_MOUSEMOVE:
            if (!mouseOver_) MouseEntered();
            break;
        case WM_MOUSELEAVE:
            mouseOver_ = false;
            if (hintWindow_) SendMessageW(hintWindow_, TTM_ACTIVATE, FALSE, 0);
            break;
        case WM_GETDLGCODE: {
            LRESULT r = fw::TEdit::WndProc(msg, wParam, lParam);
            // Tab still moves on to the next control.
            auto* m = reinterpret_cast<MSG*>(lParam);
            if (m && m->message == WM_KEYDOWN && m->wParam == VK_TAB) r &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
            return r | DLGC_WANTARROWS;
        }
        default:
            break;
    }
    return fw::TEdit::WndProc(msg, wParam, lParam);
}
