#include "framework/TreeView.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/Drawing.h"

namespace fw {

// ---- TTreeNode ----------------------------------------------------------------------------

static HWND TreeOf(const TCustomTreeView* tree) { return tree ? tree->TreeHandle() : nullptr; }

std::wstring TTreeNode::Text() const {
    if (!item_) return {};
    std::vector<wchar_t> buf(1024);
    TVITEMW it{};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = item_;
    it.pszText = buf.data();
    it.cchTextMax = static_cast<int>(buf.size());
    if (!TreeView_GetItem(TreeOf(tree_), &it)) return {};
    // The control may answer with its own buffer.
    return it.pszText ? std::wstring(it.pszText) : std::wstring();
}

void TTreeNode::SetText(const std::wstring& text) const {
    TVITEMW it{};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = item_;
    it.pszText = const_cast<wchar_t*>(text.c_str());
    TreeView_SetItem(TreeOf(tree_), &it);
}

int TTreeNode::Level() const {
    int level = 0;
    for (TTreeNode p = Parent(); p; p = p.Parent()) ++level;
    return level;
}

TTreeNode TTreeNode::Parent() const {
    return {tree_, item_ ? TreeView_GetParent(TreeOf(tree_), item_) : nullptr};
}

TTreeNode TTreeNode::FirstChild() const {
    return {tree_, item_ ? TreeView_GetChild(TreeOf(tree_), item_) : nullptr};
}

TTreeNode TTreeNode::NextSibling() const {
    return {tree_, item_ ? TreeView_GetNextSibling(TreeOf(tree_), item_) : nullptr};
}

int TTreeNode::Count() const {
    int n = 0;
    for (TTreeNode c = FirstChild(); c; c = c.NextSibling()) ++n;
    return n;
}

static TVITEMW GetItem(const TCustomTreeView* tree, HTREEITEM item, UINT mask) {
    TVITEMW it{};
    it.mask = mask | TVIF_HANDLE;
    it.hItem = item;
    it.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
    TreeView_GetItem(TreeOf(tree), &it);
    return it;
}

bool TTreeNode::HasChildren() const {
    if (!item_) return false;
    int children = GetItem(tree_, item_, TVIF_CHILDREN).cChildren;
    if (children != I_CHILDRENCALLBACK) return children != 0;
    bool on = tree_->NodeHasChildren(*this);
    SetHasChildren(on);
    return on;
}

void TTreeNode::SetHasChildrenWhenShown() const {
    TVITEMW it{};
    it.mask = TVIF_CHILDREN | TVIF_HANDLE;
    it.hItem = item_;
    it.cChildren = I_CHILDRENCALLBACK;
    TreeView_SetItem(TreeOf(tree_), &it);
}

void TTreeNode::SetHasChildren(bool on) const {
    TVITEMW it{};
    it.mask = TVIF_CHILDREN | TVIF_HANDLE;
    it.hItem = item_;
    it.cChildren = on ? 1 : 0;
    TreeView_SetItem(TreeOf(tree_), &it);
}

int TTreeNode::ImageIndex() const { return GetItem(tree_, item_, TVIF_IMAGE).iImage; }
int TTreeNode::SelectedIndex() const { return GetItem(tree_, item_, TVIF_SELECTEDIMAGE).iSelectedImage; }

void TTreeNode::SetImageIndex(int image) const {
    TVITEMW it{};
    it.mask = TVIF_IMAGE | TVIF_HANDLE;
    it.hItem = item_;
    it.iImage = image;
    TreeView_SetItem(TreeOf(tree_), &it);
}

void TTreeNode::SetSelectedIndex(int image) const {
    TVITEMW it{};
    it.mask = TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    it.hItem = item_;
    it.iSelectedImage = image;
    TreeView_SetItem(TreeOf(tree_), &it);
}

LPARAM TTreeNode::Data() const { return GetItem(tree_, item_, TVIF_PARAM).lParam; }

void TTreeNode::SetData(LPARAM data) const {
    TVITEMW it{};
    it.mask = TVIF_PARAM | TVIF_HANDLE;
    it.hItem = item_;
    it.lParam = data;
    TreeView_SetItem(TreeOf(tree_), &it);
}

bool TTreeNode::Expanded() const {
    return item_ && (TreeView_GetItemState(TreeOf(tree_), item_, TVIS_EXPANDED) & TVIS_EXPANDED);
}

bool TTreeNode::Selected() const { return item_ && TreeView_GetSelection(TreeOf(tree_)) == item_; }

void TTreeNode::Expand(bool recursive) const {
    if (!item_) return;
    auto* tree = const_cast<TCustomTreeView*>(tree_);
    if (!Expanded()) {
        // The control does not always notify for an expansion asked for in code, so the
        // handler runs here and the notification it may still send is skipped.
        if (!tree->CanExpand(*this)) return;
        ++tree->expandingInCode_;
        TreeView_Expand(TreeOf(tree_), item_, TVE_EXPAND);
        --tree->expandingInCode_;
        tree->Expanded(*this);
    }
    if (recursive)
        for (TTreeNode c = FirstChild(); c; c = c.NextSibling()) c.Expand(true);
}

void TTreeNode::Collapse(bool recursive) const {
    if (!item_) return;
    if (recursive)
        for (TTreeNode c = FirstChild(); c; c = c.NextSibling()) c.Collapse(true);
    if (Expanded()) TreeView_Expand(TreeOf(tree_), item_, TVE_COLLAPSE);
}

void TTreeNode::MakeVisible() const {
    if (item_) TreeView_EnsureVisible(TreeOf(tree_), item_);
}

void TTreeNode::EditText() const {
    if (!item_) return;
    SetFocus(TreeOf(tree_));
    TreeView_EditLabel(TreeOf(tree_), item_);
}

// ---- TCustomTreeView ----------------------------------------------------------------------

TCustomTreeView::TCustomTreeView(TControl* parent) : TControl(parent) {
    CreateParams p;
    p.className = WC_TREEVIEWW;
    // The control's tooltip is a top-level window, some 3 ms to make under Wine: it is made when
    // the mouse first comes over the tree.
    p.style = WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_NOTOOLTIPS;
    p.exStyle = WS_EX_CLIENTEDGE;
    CreateHandle(p);
    tipsOnFirstMove_ = true;
}

TCustomTreeView::TCustomTreeView(TControl* parent, const CreateParams& params) : TControl(parent) {
    // A pop-up tree appears only when it is shown.
    if (params.style & WS_POPUP) SetVisible(false);
    CreateHandle(params);
}

TCustomTreeView::~TCustomTreeView() {
    // The image list is borrowed; detach it before the window goes.
    if (Handle()) TreeView_SetImageList(Handle(), nullptr, TVSIL_NORMAL);
}

TTreeNode TCustomTreeView::AddChild(TTreeNode parent, const std::wstring& text, int image, int selectedImage) {
    TVINSERTSTRUCTW ins{};
    ins.hParent = parent ? parent.ItemId() : TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    ins.item.pszText = const_cast<wchar_t*>(text.c_str());
    ins.item.iImage = image;
    ins.item.iSelectedImage = selectedImage;
    ins.item.cChildren = 0;
    return {this, TreeView_InsertItem(Handle(), &ins)};
}

void TCustomTreeView::Delete(TTreeNode node) {
    if (node) TreeView_DeleteItem(Handle(), node.ItemId());
}

void TCustomTreeView::Clear() {
    TTreeUpdate update(*this);
    TreeView_DeleteAllItems(Handle());
}

TTreeNode TCustomTreeView::FirstNode() const { return {this, TreeView_GetRoot(Handle())}; }
TTreeNode TCustomTreeView::Selected() const { return {this, TreeView_GetSelection(Handle())}; }

void TCustomTreeView::Select(TTreeNode node) { TreeView_SelectItem(Handle(), node ? node.ItemId() : nullptr); }

TTreeNode TCustomTreeView::NodeAtItemOrIcon(int x, int y) const {
    TVHITTESTINFO ht{};
    ht.pt = {x, y};
    HTREEITEM item = TreeView_HitTest(Handle(), &ht);
    if (!(ht.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))) item = nullptr;
    return {this, item};
}

TTreeNode TCustomTreeView::NodeAt(int x, int y) const {
    TVHITTESTINFO ht{};
    ht.pt = {x, y};
    return {this, TreeView_HitTest(Handle(), &ht)};
}

int TCustomTreeView::Count() const { return static_cast<int>(TreeView_GetCount(Handle())); }

void TCustomTreeView::SortChildren(TTreeNode node) {
    if (node) TreeView_SortChildren(Handle(), node.ItemId(), FALSE);
}

void TCustomTreeView::BeginUpdate() {
    if (updateCount_++ == 0 && Handle()) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TCustomTreeView::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0 && Handle()) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

void TCustomTreeView::SetStyleBit(DWORD bit, bool on) {
    if (!Handle()) return;
    LONG s = GetWindowLongW(Handle(), GWL_STYLE);
    LONG n = on ? (s | static_cast<LONG>(bit)) : (s & ~static_cast<LONG>(bit));
    if (n == s) return;
    SetWindowLongW(Handle(), GWL_STYLE, n);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Invalidate();
}

bool TCustomTreeView::StyleBit(DWORD bit) const {
    return Handle() && (static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)) & bit) == bit;
}

void TCustomTreeView::SetHideSelection(bool hide) {
    if (hideSelection_ == hide) return;
    hideSelection_ = hide;
    SetStyleBit(TVS_SHOWSELALWAYS, !hide);
}

int TCustomTreeView::Indent() const { return static_cast<int>(TreeView_GetIndent(Handle())); }
void TCustomTreeView::SetIndent(int indent) {
    if (Indent() != indent) TreeView_SetIndent(Handle(), indent);
}

bool TCustomTreeView::ShowButtons() const { return StyleBit(TVS_HASBUTTONS); }
void TCustomTreeView::SetShowButtons(bool on) { SetStyleBit(TVS_HASBUTTONS, on); }
bool TCustomTreeView::ShowLines() const { return StyleBit(TVS_HASLINES); }
void TCustomTreeView::SetShowLines(bool on) { SetStyleBit(TVS_HASLINES, on); }
bool TCustomTreeView::ShowRoot() const { return StyleBit(TVS_LINESATROOT); }
void TCustomTreeView::SetShowRoot(bool on) { SetStyleBit(TVS_LINESATROOT, on); }
bool TCustomTreeView::ReadOnly() const { return !StyleBit(TVS_EDITLABELS); }
void TCustomTreeView::SetReadOnly(bool on) { SetStyleBit(TVS_EDITLABELS, !on); }

void TCustomTreeView::SetImages(HIMAGELIST images) {
    images_ = images;
    TreeView_SetImageList(Handle(), images, TVSIL_NORMAL);
}

bool TCustomTreeView::CanExpand(TTreeNode node) {
    bool allow = true;
    if (OnExpanding) OnExpanding(this, node, allow);
    return allow;
}

void TCustomTreeView::Expanded(TTreeNode node) {
    if (OnExpanded) OnExpanded(this, node);
}

bool TCustomTreeView::CanCollapse(TTreeNode node) {
    bool allow = true;
    if (OnCollapsing) OnCollapsing(this, node, allow);
    return allow;
}

void TCustomTreeView::Collapsed(TTreeNode node) {
    if (OnCollapsed) OnCollapsed(this, node);
}

void TCustomTreeView::Change(TTreeNode node) {
    if (OnChange) OnChange(this, node);
}

void TCustomTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TCustomTreeView::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TCustomTreeView::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

bool TCustomTreeView::CanEdit(TTreeNode node) {
    bool allow = true;
    if (OnEditing) OnEditing(this, node, allow);
    return allow;
}

void TCustomTreeView::Edit(TTreeNode node, std::wstring& text) {
    if (OnEdited) OnEdited(this, node, text);
}

bool TCustomTreeView::NodeHasChildren(TTreeNode) const { return false; }

bool TCustomTreeView::HandleNotify(NMHDR* header, LRESULT& result) {
    switch (header->code) {
        case TVN_ITEMEXPANDINGW: {
            auto* nm = reinterpret_cast<NMTREEVIEWW*>(header);
            TTreeNode node(this, nm->itemNew.hItem);
            bool allow = true;
            if (nm->action & TVE_EXPAND) {
                if (!expandingInCode_ && !node.Expanded()) allow = CanExpand(node);
            } else if (nm->action & TVE_COLLAPSE) {
                allow = CanCollapse(node);
            }
            result = allow ? FALSE : TRUE;
            return true;
        }
        case TVN_ITEMEXPANDEDW: {
            auto* nm = reinterpret_cast<NMTREEVIEWW*>(header);
            TTreeNode node(this, nm->itemNew.hItem);
            if (nm->action & TVE_EXPAND) {
                if (!expandingInCode_) Expanded(node);
            } else if (nm->action & TVE_COLLAPSE) {
                Collapsed(node);
            }
            result = 0;
            return true;
        }
        case TVN_GETDISPINFOW: {
            auto* nm = reinterpret_cast<NMTVDISPINFOW*>(header);
            if (nm->item.mask & TVIF_CHILDREN) {
                nm->item.cChildren = NodeHasChildren(TTreeNode(this, nm->item.hItem)) ? 1 : 0;
                // The control keeps the answer and does not ask again.
                nm->item.mask |= TVIF_DI_SETITEM;
            }
            result = 0;
            return true;
        }
        case TVN_SELCHANGEDW: {
            auto* nm = reinterpret_cast<NMTREEVIEWW*>(header);
            Change(TTreeNode(this, nm->itemNew.hItem));
            result = 0;
            return true;
        }
        case NM_CUSTOMDRAW:
            result = CustomDraw(reinterpret_cast<NMTVCUSTOMDRAW*>(header));
            return true;
        case NM_CLICK:
            if (OnClick) OnClick(this);
            result = 0;
            return true;
        case NM_DBLCLK:
            if (OnDblClick) OnDblClick(this);
            result = 0;
            return true;
        case TVN_BEGINLABELEDITW: {
            auto* nm = reinterpret_cast<NMTVDISPINFOW*>(header);
            result = CanEdit(TTreeNode(this, nm->item.hItem)) ? FALSE : TRUE;
            return true;
        }
        case TVN_ENDLABELEDITW: {
            auto* nm = reinterpret_cast<NMTVDISPINFOW*>(header);
            // A cancelled edit comes without text; the handler then sees the node's old text.
            TTreeNode node(this, nm->item.hItem);
            std::wstring text = nm->item.pszText ? std::wstring(nm->item.pszText) : node.Text();
            Edit(node, text);
            result = FALSE;  // the handler sets the text itself where it accepts it
            return true;
        }
        default:
            return false;
    }
}

LRESULT TCustomTreeView::CustomDraw(NMTVCUSTOMDRAW* cd) {
    switch (cd->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return hideSelection_ ? CDRF_DODEFAULT : CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            // The control's own colour for a selection without focus is the button face, which
            // can hardly be told from the window; a pale tint of the highlight reads better.
            if ((cd->nmcd.uItemState & CDIS_SELECTED) && GetFocus() != Handle()) {
                COLORREF hi = GetSysColor(COLOR_HIGHLIGHT), bg = GetSysColor(COLOR_WINDOW);
                auto mix = [](BYTE a, BYTE b) { return static_cast<BYTE>((a + 3 * b) / 4); };
                cd->clrTextBk = RGB(mix(GetRValue(hi), GetRValue(bg)), mix(GetGValue(hi), GetGValue(bg)),
                                    mix(GetBValue(hi), GetBValue(bg)));
                cd->clrText = GetSysColor(COLOR_WINDOWTEXT);
                return CDRF_NEWFONT;
            }
            return CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
    }
}

// The control paints into a picture of its client area: under Wine its paint on the window
// costs 1.4 ms to 1.9 ms for a few nodes, into a picture 0.55 ms (each node's picture drawn
// through the image list on the window costs a check of the display devices). The control also
// sets its scroll bars at the end of every paint, and each bar it sets is drawn again (5 to
// 10 ms a bar with the theme) though the frame was drawn a moment before: a tree with scroll
// bars paints with its drawing off on screen meanwhile, and its bars are drawn again only when
// the paint changed them (switching the drawing off costs about 0.4 ms of round trips to the
// Wine server, which a tree without scroll bars does not pay).
void TCustomTreeView::Paint() {
    HWND h = Handle();
    const bool bars = (GetWindowLongW(h, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
    TScrollBars before(h);
    PaintThroughPicture(h, [&](HDC picture) {
        std::optional<TDrawingOff> off;
        if (bars) off.emplace(h);
        SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture), 0);
        DefaultHandler(WM_PAINT, reinterpret_cast<WPARAM>(picture), 0);
    });
    if (TScrollBars(h) != before) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

LRESULT TCustomTreeView::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_MOUSEMOVE:
            if (tipsOnFirstMove_) {
                // Without the style the control makes its tooltip, which this move then reaches.
                tipsOnFirstMove_ = false;
                SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) & ~TVS_NOTOOLTIPS);
            }
            return TControl::WndProc(msg, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            // The control tracks the button itself (selection, drag detection) before returning.
            LRESULT r = DefaultHandler(msg, wParam, lParam);
            if (!Handle()) return r;
            TMouseButton b = msg == WM_LBUTTONDOWN ? mbLeft : msg == WM_RBUTTONDOWN ? mbRight : mbMiddle;
            TShiftState s;
            s.shift = (wParam & MK_SHIFT) != 0;
            s.ctrl = (wParam & MK_CONTROL) != 0;
            s.alt = GetKeyState(VK_MENU) < 0;
            MouseDown(b, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return r;
        }
        case WM_KEYDOWN: {
            WORD key = static_cast<WORD>(wParam);
            KeyDown(key, TShiftState::Current());
            if (key == 0) return 0;
            return DefaultHandler(msg, key, lParam);
        }
        case WM_PAINT:
            // With its redraw off the control paints nothing and leaves the screen as it was.
            if (wParam || updateCount_ > 0) return DefaultHandler(msg, wParam, lParam);
            Paint();
            return 0;
        case WM_NCPAINT:
            if (PaintThemedClientEdge(Handle(), reinterpret_cast<HRGN>(wParam))) return 0;
            return TControl::WndProc(msg, wParam, lParam);
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            LRESULT r = DefaultHandler(msg, wParam, lParam);
            WORD key = static_cast<WORD>(wParam);
            KeyUp(key, TShiftState::Current());
            return r;
        }
        default:
            return TControl::WndProc(msg, wParam, lParam);
    }
}

}  // namespace fw
