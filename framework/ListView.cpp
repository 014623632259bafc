#include "framework/ListView.h"

#include <algorithm>

#include "framework/Drawing.h"

namespace fw {

namespace {

constexpr DWORD kViewMask = LVS_TYPEMASK;

DWORD StyleOfView(TViewStyle style) {
    switch (style) {
        case vsIcon: return LVS_ICON;
        case vsSmallIcon: return LVS_SMALLICON;
        case vsList: return LVS_LIST;
        case vsReport: return LVS_REPORT;
    }
    return LVS_REPORT;
}

int FormatOfAlignment(TAlignment a) {
    switch (a) {
        case taLeftJustify: return LVCFMT_LEFT;
        case taRightJustify: return LVCFMT_RIGHT;
        case taCenter: return LVCFMT_CENTER;
    }
    return LVCFMT_LEFT;
}

}  // namespace

TCustomListView::TCustomListView(TControl* parent, TViewStyle view) : TControl(parent) {
    CreateParams p;
    p.className = WC_LISTVIEWW;
    // Owner data cannot be switched on later, so the view is made with it.
    p.style = WS_TABSTOP | StyleOfView(view) | LVS_OWNERDATA | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS | LVS_EDITLABELS;
    p.exStyle = WS_EX_CLIENTEDGE;
    CreateHandle(p);
    if (HandleAllocated()) ListView_SetExtendedListViewStyle(Handle(), LVS_EX_DOUBLEBUFFER);
}

TCustomListView::~TCustomListView() = default;

HWND TCustomListView::HeaderHandle() const {
    // Asked for, the header shows what the columns are; the control only knows once they are in it.
    if (columnsHeld_) const_cast<TCustomListView*>(this)->MakeHeldColumns();
    return MadeHeaderHandle();
}

HWND TCustomListView::MadeHeaderHandle() const {
    return HandleAllocated() ? ListView_GetHeader(Handle()) : nullptr;
}

void TCustomListView::MakeHeldColumns() {
    if (!columnsHeld_) return;
    columnsHeld_ = false;
    std::vector<THeldColumn> held;
    held.swap(heldColumns_);
    {
        TColumnUpdate update(*this);
        for (const THeldColumn& c : held) InsertColumn(c.caption, c.width, c.alignment);
    }
    // Made in a shown view outside report view, Wine's header comes visible; the control hides
    // it there at a change of view.
    HWND header = MadeHeaderHandle();
    if (header && ViewStyle() != vsReport && IsWindowVisible(header)) ShowWindow(header, SW_HIDE);
    ColumnsMade();
}

void TCustomListView::SetStyleBit(DWORD bit, bool on) {
    if (!HandleAllocated()) return;
    LONG s = GetWindowLongW(Handle(), GWL_STYLE);
    LONG n = on ? (s | static_cast<LONG>(bit)) : (s & ~static_cast<LONG>(bit));
    if (n != s) SetWindowLongW(Handle(), GWL_STYLE, n);
}

bool TCustomListView::StyleBit(DWORD bit) const {
    return HandleAllocated() && (static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)) & bit) == bit;
}

void TCustomListView::SetExStyleBit(DWORD bit, bool on) {
    if (HandleAllocated()) ListView_SetExtendedListViewStyleEx(Handle(), bit, on ? bit : 0);
}

bool TCustomListView::ExStyleBit(DWORD bit) const {
    return HandleAllocated() && (ListView_GetExtendedListViewStyle(Handle()) & bit) == bit;
}

TViewStyle TCustomListView::ViewStyle() const {
    if (!HandleAllocated()) return vsReport;
    switch (static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)) & kViewMask) {
        case LVS_ICON: return vsIcon;
        case LVS_SMALLICON: return vsSmallIcon;
        case LVS_LIST: return vsList;
        default: return vsReport;
    }
}

void TCustomListView::SetViewStyle(TViewStyle style) {
    if (!HandleAllocated() || ViewStyle() == style) return;
    if (style == vsReport) MakeHeldColumns();
    LONG s = GetWindowLongW(Handle(), GWL_STYLE);
    SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>((static_cast<DWORD>(s) & ~kViewMask) | StyleOfView(style)));
    Invalidate();
}

bool TCustomListView::RowSelect() const { return ExStyleBit(LVS_EX_FULLROWSELECT); }
void TCustomListView::SetRowSelect(bool on) { SetExStyleBit(LVS_EX_FULLROWSELECT, on); }
bool TCustomListView::HotTrack() const { return ExStyleBit(LVS_EX_TRACKSELECT); }
void TCustomListView::SetHotTrack(bool on) { SetExStyleBit(LVS_EX_TRACKSELECT, on); }

int TCustomListView::ColumnCount() const {
    if (columnsHeld_) return static_cast<int>(heldColumns_.size());
    HWND h = MadeHeaderHandle();
    return h ? Header_GetItemCount(h) : 0;
}

void TCustomListView::ClearColumns() {
    if (columnsHeld_) {
        heldColumns_.clear();
        columnsHeld_ = false;
        return;
    }
    for (int i = ColumnCount() - 1; i >= 0; --i) ListView_DeleteColumn(Handle(), i);
}

int TCustomListView::AddColumn(const std::wstring& caption, int width, TAlignment alignment) {
    if (!HandleAllocated()) return -1;
    if (columnsHeld_ || (ViewStyle() != vsReport && !MadeHeaderHandle())) {
        columnsHeld_ = true;
        heldColumns_.push_back({caption, width, alignment});
        return static_cast<int>(heldColumns_.size()) - 1;
    }
    return InsertColumn(caption, width, alignment);
}

int TCustomListView::InsertColumn(const std::wstring& caption, int width, TAlignment alignment) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    c.fmt = FormatOfAlignment(alignment);
    c.cx = width;
    c.pszText = const_cast<wchar_t*>(caption.c_str());
    int index = ColumnCount();
    c.iSubItem = index;
    return static_cast<int>(SendMessageW(Handle(), LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&c)));
}

std::wstring TCustomListView::ColumnCaption(int column) const {
    if (!HandleAllocated()) return {};
    if (columnsHeld_)
        return column >= 0 && column < ColumnCount() ? heldColumns_[static_cast<size_t>(column)].caption : std::wstring();
    wchar_t buf[260] = {};
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = buf;
    c.cchTextMax = 260;
    if (!SendMessageW(Handle(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&c))) return {};
    return buf;
}

void TCustomListView::SetColumnCaption(int column, const std::wstring& caption) {
    if (!HandleAllocated()) return;
    if (columnsHeld_) {
        if (column >= 0 && column < ColumnCount()) heldColumns_[static_cast<size_t>(column)].caption = caption;
        return;
    }
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = const_cast<wchar_t*>(caption.c_str());
    SendMessageW(Handle(), LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
}

int TCustomListView::ColumnWidth(int column) const {
    if (columnsHeld_) return column >= 0 && column < ColumnCount() ? heldColumns_[static_cast<size_t>(column)].width : 0;
    return HandleAllocated() ? ListView_GetColumnWidth(Handle(), column) : 0;
}

void TCustomListView::SetColumnWidth(int column, int width) {
    // Without such a column, list view takes the width for all its columns of names.
    if (columnsHeld_ && column >= 0 && column < ColumnCount()) {
        heldColumns_[static_cast<size_t>(column)].width = width;
        return;
    }
    if (HandleAllocated()) ListView_SetColumnWidth(Handle(), column, width);
}

TAlignment TCustomListView::ColumnAlignment(int column) const {
    if (columnsHeld_)
        return column >= 0 && column < ColumnCount() ? heldColumns_[static_cast<size_t>(column)].alignment : taLeftJustify;
    LVCOLUMNW c{};
    c.mask = LVCF_FMT;
    if (!HandleAllocated() || !SendMessageW(Handle(), LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&c)))
        return taLeftJustify;
    switch (c.fmt & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT: return taRightJustify;
        case LVCFMT_CENTER: return taCenter;
        default: return taLeftJustify;
    }
}

void TCustomListView::BeginColumnUpdate() {
    if (columnUpdates_++ == 0 && MadeHeaderHandle()) SendMessageW(MadeHeaderHandle(), WM_SETREDRAW, FALSE, 0);
}

void TCustomListView::EndColumnUpdate() {
    if (columnUpdates_ > 0 && --columnUpdates_ == 0 && MadeHeaderHandle()) {
        SendMessageW(MadeHeaderHandle(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(MadeHeaderHandle(), nullptr, TRUE);
    }
}

void TCustomListView::SetSelectedColumn(int column) {
    if (HandleAllocated()) SendMessageW(Handle(), LVM_SETSELECTEDCOLUMN, static_cast<WPARAM>(column), 0);
}

int TCustomListView::ItemCount() const { return HandleAllocated() ? ListView_GetItemCount(Handle()) : 0; }

void TCustomListView::SetItemCount(int count) {
    if (!HandleAllocated()) return;
    HWND h = Handle();
    // Under Wine a new row count draws the scroll bar it changes twice at once (8 ms each with
    // the theme), before the repaint the new rows need anyway: it is drawn once, in that repaint.
    TScrollBars before(h);
    if (count <= 0 && before.shown == 0) {
        // No bar to come or go; switching the drawing off costs some round trips to the Wine server.
        ListView_SetItemCountEx(h, 0, 0);
        return;
    }
    {
        TDrawingOff off(h);
        ListView_SetItemCountEx(h, std::max(0, count), 0);
    }
    if (IsWindowVisible(h))
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | (TScrollBars(h) != before ? RDW_FRAME : 0));
}

int TCustomListView::SelCount() const { return HandleAllocated() ? ListView_GetSelectedCount(Handle()) : 0; }

int TCustomListView::NextSelected(int after) const {
    return HandleAllocated() ? ListView_GetNextItem(Handle(), after, LVNI_SELECTED) : -1;
}

std::vector<int> TCustomListView::SelectedIndices() const {
    std::vector<int> out;
    for (int i = NextSelected(-1); i >= 0; i = NextSelected(i)) out.push_back(i);
    return out;
}

bool TCustomListView::ItemSelected(int index) const {
    return HandleAllocated() && (ListView_GetItemState(Handle(), index, LVIS_SELECTED) & LVIS_SELECTED);
}

void TCustomListView::SetItemSelected(int index, bool on) {
    if (HandleAllocated()) ListView_SetItemState(Handle(), index, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void TCustomListView::ClearSelection() {
    if (HandleAllocated()) ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED);
}

void TCustomListView::SelectAll() {
    if (HandleAllocated() && MultiSelect()) ListView_SetItemState(Handle(), -1, LVIS_SELECTED, LVIS_SELECTED);
}

int TCustomListView::ItemFocused() const {
    return HandleAllocated() ? ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED) : -1;
}

void TCustomListView::SetItemFocused(int index) {
    if (HandleAllocated()) ListView_SetItemState(Handle(), index, LVIS_FOCUSED, LVIS_FOCUSED);
}

void TCustomListView::MakeVisible(int index) {
    if (HandleAllocated()) ListView_EnsureVisible(Handle(), index, FALSE);
}

int TCustomListView::TopIndex() const { return HandleAllocated() ? ListView_GetTopIndex(Handle()) : 0; }

int TCustomListView::ItemAt(int x, int y) const {
    if (!HandleAllocated()) return -1;
    LVHITTESTINFO hit{};
    hit.pt = {x, y};
    int i = ListView_HitTest(Handle(), &hit);
    return (hit.flags & LVHT_ONITEM) ? i : -1;
}

RECT TCustomListView::ItemRect(int index) const {
    RECT r{};
    if (HandleAllocated()) ListView_GetItemRect(Handle(), index, &r, LVIR_BOUNDS);
    return r;
}

void TCustomListView::RedrawItems(int first, int last) {
    if (HandleAllocated()) ListView_RedrawItems(Handle(), first, last);
}

void TCustomListView::EditCaption(int index) {
    if (HandleAllocated()) {
        ::SetFocus(Handle());
        SendMessageW(Handle(), LVM_EDITLABELW, index, 0);
    }
}

bool TCustomListView::IsEditing() const {
    return HandleAllocated() && SendMessageW(Handle(), LVM_GETEDITCONTROL, 0, 0) != 0;
}

void TCustomListView::SetLargeImages(HIMAGELIST images) {
    largeImages_ = images;
    if (HandleAllocated()) ListView_SetImageList(Handle(), images, LVSIL_NORMAL);
}

void TCustomListView::SetSmallImages(HIMAGELIST images) {
    smallImages_ = images;
    if (HandleAllocated()) ListView_SetImageList(Handle(), images, LVSIL_SMALL);
}

void TCustomListView::ColorChanged() {
    if (!HandleAllocated()) return;
    COLORREF back = Color() == clDefault ? ColorWindow() : Color();
    ListView_SetBkColor(Handle(), back);
    ListView_SetTextBkColor(Handle(), back);
    ListView_SetTextColor(Handle(), FontColor() == clDefault ? ColorWindowText() : FontColor());
}

bool TCustomListView::FetchItem(int, TListItemData&) { return false; }

std::wstring TCustomListView::FindText(int index) {
    TListItemData item;
    item.wantImage = false;
    item.wantColumn = 0;
    return FetchItem(index, item) ? item.caption : std::wstring();
}

int TCustomListView::FindCaption(const std::wstring& text, int start, bool partial, bool wrap) {
    int count = ItemCount();
    if (count <= 0) return -1;
    start = std::clamp(start, 0, count);
    auto matches = [&](int i) {
        std::wstring c = FindText(i);
        if (partial && c.size() < text.size()) return false;
        int n = static_cast<int>(partial ? text.size() : c.size());
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, c.c_str(), n, text.c_str(),
                              static_cast<int>(text.size())) == CSTR_EQUAL;
    };
    for (int i = start; i < count; ++i)
        if (matches(i)) return i;
    if (wrap)
        for (int i = 0; i < start; ++i)
            if (matches(i)) return i;
    return -1;
}

void TCustomListView::ColumnClick(int column) {
    if (OnColumnClick) OnColumnClick(this, column);
}

void TCustomListView::CustomDrawItem(TItemDrawInfo& info) {
    if (OnCustomDrawItem) OnCustomDrawItem(this, info);
}

bool TCustomListView::CanEdit(int index) {
    bool allow = true;
    if (OnEditing) OnEditing(this, index, allow);
    return allow;
}

bool TCustomListView::Edited(int index, std::wstring& text) {
    if (OnEdited) OnEdited(this, index, text);
    return true;
}

void TCustomListView::Click() {
    if (OnClick) OnClick(this);
}

void TCustomListView::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TCustomListView::KeyDown(WORD& key) {
    if (OnKeyDown) OnKeyDown(this, key);
}

void TCustomListView::KeyUp(WORD& key) {
    if (OnKeyUp) OnKeyUp(this, key);
}

void TCustomListView::HeaderNotify(NMHDR*) {}

void TCustomListView::AnswerDispInfo(NMLVDISPINFOW* info) {
    LVITEMW& it = info->item;
    if (it.iItem < 0) return;
    // Each column of a row asks separately.
    fetched_ = TListItemData{};
    fetched_.wantImage = (it.mask & LVIF_IMAGE) && it.iSubItem == 0;
    fetched_.wantColumn = (it.mask & LVIF_TEXT) ? it.iSubItem : TListItemData::kNoColumn;
    if (!FetchItem(it.iItem, fetched_)) return;
    if ((it.mask & LVIF_TEXT) && it.pszText && it.cchTextMax > 0) {
        const std::wstring* text = nullptr;
        if (it.iSubItem == 0)
            text = &fetched_.caption;
        else if (static_cast<size_t>(it.iSubItem - 1) < fetched_.subItems.size())
            text = &fetched_.subItems[static_cast<size_t>(it.iSubItem - 1)];
        size_t n = text ? std::min(text->size(), static_cast<size_t>(it.cchTextMax - 1)) : 0;
        if (text) text->copy(it.pszText, n);
        it.pszText[n] = L'\0';
    }
    if ((it.mask & LVIF_IMAGE) && it.iSubItem == 0) it.iImage = fetched_.imageIndex;
}

LRESULT TCustomListView::AnswerCustomDraw(NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: {
            TItemDrawInfo info;
            info.index = static_cast<int>(draw->nmcd.dwItemSpec);
            info.state = draw->nmcd.uItemState;
            info.textColor = draw->clrText;
            info.textBkColor = draw->clrTextBk;
            CustomDrawItem(info);
            draw->clrText = info.textColor;
            draw->clrTextBk = info.textBkColor;
            return CDRF_NEWFONT;
        }
    }
    return CDRF_DODEFAULT;
}

bool TCustomListView::HandleNotify(NMHDR* header, LRESULT& result) {
    switch (header->code) {
        case LVN_GETDISPINFOW:
            AnswerDispInfo(reinterpret_cast<NMLVDISPINFOW*>(header));
            return true;
        case NM_CUSTOMDRAW:
            result = AnswerCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
            return true;
        case LVN_COLUMNCLICK:
            ColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
            return true;
        case LVN_BEGINLABELEDITW: {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
            result = CanEdit(info->item.iItem) ? FALSE : TRUE;
            return true;
        }
        case LVN_ENDLABELEDITW: {
            auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
            if (!info->item.pszText) {
                result = FALSE;  // cancelled
                return true;
            }
            std::wstring text = info->item.pszText;
            result = Edited(info->item.iItem, text) ? TRUE : FALSE;
            return true;
        }
        case LVN_ODFINDITEMW: {
            auto* find = reinterpret_cast<NMLVFINDITEMW*>(header);
            const LVFINDINFOW& fi = find->lvfi;
            result = -1;
            if ((fi.flags & (LVFI_STRING | LVFI_PARTIAL)) && fi.psz)
                result = FindCaption(fi.psz, find->iStart, (fi.flags & LVFI_PARTIAL) != 0, (fi.flags & LVFI_WRAP) != 0);
            return true;
        }
        case NM_CLICK:
            Click();
            return true;
        case NM_DBLCLK:
            DblClick();
            return true;
    }
    return false;
}

LRESULT TCustomListView::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            // Under Wine the control's paint on the window costs 1.6 ms to 2 ms for a few rows,
            // into a picture 0.7 ms: on the window it makes its own buffer compatible with the
            // window (two checks of the display devices) and draws each row's picture into it
            // (one each). Only with a colour of its own, which the erase fills in both, as the
            // control fills its background itself only in a paint of its own; outside report
            // view and without a child window (the header, a caption being edited), where
            // nothing of the control lies over the picture.
            if (!wParam && Color() != clDefault && (GetWindowLongW(Handle(), GWL_STYLE) & LVS_TYPEMASK) != LVS_REPORT &&
                !GetWindow(Handle(), GW_CHILD)) {
                PaintThroughPicture(Handle(), [this](HDC picture) {
                    SendMessageW(Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture), 0);
                    DefaultHandler(WM_PAINT, reinterpret_cast<WPARAM>(picture), 0);
                });
                return 0;
            }
            break;
        case WM_NCPAINT:
            if (PaintThemedClientEdge(Handle(), reinterpret_cast<HRGN>(wParam))) return 0;
            break;
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            if (hdr->hwndFrom == MadeHeaderHandle()) {
                LRESULT r = DefaultHandler(msg, wParam, lParam);
                HeaderNotify(hdr);
                return r;
            }
            break;
        }
        case WM_KEYDOWN: {
            WORD key = static_cast<WORD>(wParam);
            KeyDown(key);
            if (key == 0) return 0;
            wParam = key;
            break;
        }
        case WM_KEYUP: {
            WORD key = static_cast<WORD>(wParam);
            KeyUp(key);
            if (key == 0) return 0;
            wParam = key;
            break;
        }
    }
    return DefaultHandler(msg, wParam, lParam);
}

}  // namespace fw
