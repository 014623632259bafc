// The list view base on the common-controls list in owner-data mode: the view holds only the
// number of rows and asks the derived class for a row's texts and image when it paints it.
// The control's own notifications (row fetch, custom draw, column click, label edit, clicks)
// are turned into virtual handlers.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Control.h"

namespace fw {

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// What the derived class answers for one row: caption, image and sub-items in column order.
// The view asks for the image and one column's text at a time; a derived class may leave out
// what was not asked for when it is costly to find. A fetch from code asks for everything.
struct TListItemData {
    static constexpr int kAllColumns = -1;
    static constexpr int kNoColumn = -2;

    std::wstring caption;
    int imageIndex = -1;
    std::vector<std::wstring> subItems;
    bool wantImage = true;
    int wantColumn = kAllColumns;  // 0 is the caption, 1 the first sub-item

    bool WantsColumn(int column) const { return wantColumn == kAllColumns || wantColumn == column; }
};

// The drawing stage custom draw reports for a row, and the colours a handler may change.
struct TItemDrawInfo {
    int index = -1;
    UINT state = 0;  // CDIS_* flags
    COLORREF textColor = 0;
    COLORREF textBkColor = 0;
};

class TCustomListView : public TControl {
public:
    // Made in the view it is to show: made in report view and switched to another, a list view
    // costs about twice as much under Wine (its header made, shown and laid out, then hidden).
    explicit TCustomListView(TControl* parent, TViewStyle view = vsReport);
    ~TCustomListView() override;

    // The view's header; columns held back outside report view are put in it first.
    HWND HeaderHandle() const;

    TViewStyle ViewStyle() const;
    void SetViewStyle(TViewStyle style);
    bool MultiSelect() const { return StyleBit(LVS_SINGLESEL) == false; }
    void SetMultiSelect(bool on) { SetStyleBit(LVS_SINGLESEL, !on); }
    bool ReadOnly() const { return !StyleBit(LVS_EDITLABELS); }
    void SetReadOnly(bool on) { SetStyleBit(LVS_EDITLABELS, !on); }
    bool HideSelection() const { return !StyleBit(LVS_SHOWSELALWAYS); }
    void SetHideSelection(bool on) { SetStyleBit(LVS_SHOWSELALWAYS, !on); }
    bool ShowColumnHeaders() const { return !StyleBit(LVS_NOCOLUMNHEADER); }
    void SetShowColumnHeaders(bool on) { SetStyleBit(LVS_NOCOLUMNHEADER, !on); }
    bool RowSelect() const;
    void SetRowSelect(bool on);
    bool HotTrack() const;
    void SetHotTrack(bool on);

    // Columns.
    int ColumnCount() const;
    void ClearColumns();
    int AddColumn(const std::wstring& caption, int width, TAlignment alignment = taLeftJustify);
    std::wstring ColumnCaption(int column) const;
    void SetColumnCaption(int column, const std::wstring& caption);
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    TAlignment ColumnAlignment(int column) const;
    // Batch updates of the columns: the header stops drawing until the last bracket closes.
    void BeginColumnUpdate();
    void EndColumnUpdate();
    void SetSelectedColumn(int column);

    // Rows. Setting the count makes the view fetch every shown row again.
    int ItemCount() const;
    void SetItemCount(int count);
    int SelCount() const;
    // The next selected row after `after` (-1: the first), or -1.
    int NextSelected(int after = -1) const;
    std::vector<int> SelectedIndices() const;
    bool ItemSelected(int index) const;
    void SetItemSelected(int index, bool on);
    void ClearSelection();
    void SelectAll();
    int ItemFocused() const;
    void SetItemFocused(int index);
    void MakeVisible(int index);
    int TopIndex() const;
    // The row at a client point, or -1.
    int ItemAt(int x, int y) const;
    RECT ItemRect(int index) const;
    void RedrawItems(int first, int last);

    // In-place caption edit of a row; the label-edit handlers below decide what happens.
    void EditCaption(int index);
    // The first row from start on whose caption is text (or starts with it when partial, ignoring
    // case), going round to the top when wrap; -1 when none. Serves type-ahead in the view.
    int FindCaption(const std::wstring& text, int start, bool partial, bool wrap);
    bool IsEditing() const;

    // Borrowed image lists: the view never destroys them.
    void SetLargeImages(HIMAGELIST images);
    void SetSmallImages(HIMAGELIST images);
    HIMAGELIST LargeImages() const { return largeImages_; }
    HIMAGELIST SmallImages() const { return smallImages_; }

    // Events with the sender first; OnClick and OnDblClick come from TControl.
    std::function<void(TControl*, int column)> OnColumnClick;
    std::function<void(TControl*, TItemDrawInfo&)> OnCustomDrawItem;
    std::function<void(TControl*, int index, bool& allowEdit)> OnEditing;
    std::function<void(TControl*, int index, std::wstring& text)> OnEdited;
    std::function<void(TControl*, WORD& key)> OnKeyDown;
    std::function<void(TControl*, WORD& key)> OnKeyUp;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool HandleNotify(NMHDR* header, LRESULT& result) override;

    // The row fetch; a row the derived class does not serve stays blank.
    virtual bool FetchItem(int index, TListItemData& item);
    // The caption type-ahead and LVM_FINDITEM compare; the default fetches the row.
    virtual std::wstring FindText(int index);
    // The handlers a component overrides; each default raises its event.
    virtual void ColumnClick(int column);
    virtual void CustomDrawItem(TItemDrawInfo& info);
    virtual bool CanEdit(int index);
    // Returns false to refuse the new caption.
    virtual bool Edited(int index, std::wstring& text);
    virtual void Click();
    virtual void DblClick();
    virtual void KeyDown(WORD& key);
    virtual void KeyUp(WORD& key);
    // Notifications of the view's own header (divider drags and so on).
    virtual void HeaderNotify(NMHDR* header);
    // The header if the control has made it, without putting held columns in it.
    HWND MadeHeaderHandle() const;
    bool HoldsColumns() const { return columnsHeld_; }
    // Called when columns held back outside report view have been put in the control.
    virtual void ColumnsMade() {}
    void ColorChanged() override;

private:
    void SetStyleBit(DWORD bit, bool on);
    bool StyleBit(DWORD bit) const;
    void SetExStyleBit(DWORD bit, bool on);
    bool ExStyleBit(DWORD bit) const;
    void AnswerDispInfo(NMLVDISPINFOW* info);
    LRESULT AnswerCustomDraw(NMLVCUSTOMDRAW* draw);

    HIMAGELIST largeImages_ = nullptr;
    HIMAGELIST smallImages_ = nullptr;
    int columnUpdates_ = 0;
    TListItemData fetched_;
    // Outside report view the columns are kept here, not in the control: under Wine the control
    // makes its header window at the first column, some 1.5 ms that a list never shown in report
    // view would pay for nothing. They go into the control when the view turns to report view
    // or the header is asked for.
    struct THeldColumn {
        std::wstring caption;
        int width;
        TAlignment alignment;
    };
    void MakeHeldColumns();
    int InsertColumn(const std::wstring& caption, int width, TAlignment alignment);
    bool columnsHeld_ = false;
    std::vector<THeldColumn> heldColumns_;
};

// Keeps a batch update of the columns open for its lifetime.
class TColumnUpdate {
public:
    explicit TColumnUpdate(TCustomListView& view) : view_(view) { view_.BeginColumnUpdate(); }
    ~TColumnUpdate() { view_.EndColumnUpdate(); }
    TColumnUpdate(const TColumnUpdate&) = delete;
    TColumnUpdate& operator=(const TColumnUpdate&) = delete;

private:
    TCustomListView& view_;
};

}  // namespace fw
