// The tree view base on the common-controls tree: nodes with text, images and a has-children
// mark, update brackets, and the control's own notifications turned into virtual handlers.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "framework/Control.h"

namespace fw {

class TCustomTreeView;

// A node is a handle into its tree; it stays valid until the node is deleted.
class TTreeNode {
public:
    TTreeNode() = default;
    TTreeNode(const TCustomTreeView* tree, HTREEITEM item) : tree_(tree), item_(item) {}

    explicit operator bool() const { return item_ != nullptr; }
    bool operator==(const TTreeNode& o) const { return item_ == o.item_; }
    HTREEITEM ItemId() const { return item_; }

    std::wstring Text() const;
    void SetText(const std::wstring& text) const;
    // 0 for a top node.
    int Level() const;
    TTreeNode Parent() const;
    TTreeNode FirstChild() const;
    TTreeNode NextSibling() const;
    bool HasFirstChild() const { return static_cast<bool>(FirstChild()); }
    int Count() const;  // direct children

    // The has-children mark decides whether the node shows an expand button before it is loaded.
    bool HasChildren() const;
    void SetHasChildren(bool on) const;
    // Leaves the mark to the tree's NodeHasChildren, asked once when the node is first drawn
    // with its button or its mark is read.
    void SetHasChildrenWhenShown() const;
    int ImageIndex() const;
    int SelectedIndex() const;
    void SetImageIndex(int image) const;
    void SetSelectedIndex(int image) const;
    LPARAM Data() const;
    void SetData(LPARAM data) const;

    bool Expanded() const;
    bool Selected() const;
    void Expand(bool recursive) const;
    void Collapse(bool recursive) const;
    void MakeVisible() const;
    void EditText() const;

private:
    const TCustomTreeView* tree_ = nullptr;
    HTREEITEM item_ = nullptr;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

class TCustomTreeView : public TControl {
public:
    explicit TCustomTreeView(TControl* parent);
    ~TCustomTreeView() override;

    HWND TreeHandle() const { return Handle(); }

    // Nodes.
    TTreeNode AddChild(TTreeNode parent, const std::wstring& text, int image = -1, int selectedImage = -1);
    void Delete(TTreeNode node);
    void Clear();
    TTreeNode FirstNode() const;
    TTreeNode Selected() const;
    void Select(TTreeNode node);
    // The node whose label or icon is at a client point, or none.
    TTreeNode NodeAtItemOrIcon(int x, int y) const;
    TTreeNode NodeAt(int x, int y) const;
    int Count() const;
    void SortChildren(TTreeNode node);

    // Update brackets: drawing stops while any is open and resumes when the last one closes.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }

    // Appearance.
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    int Indent() const;
    void SetIndent(int indent);
    bool ShowButtons() const;
    void SetShowButtons(bool on);
    bool ShowLines() const;
    void SetShowLines(bool on);
    bool ShowRoot() const;
    void SetShowRoot(bool on);
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    // Borrowed image list: the tree never destroys it.
    HIMAGELIST Images() const { return images_; }
    void SetImages(HIMAGELIST images);

    // Events with the sender first, as the components and forms expect them.
    std::function<void(TControl*, TTreeNode, bool& allowExpansion)> OnExpanding;
    std::function<void(TControl*, TTreeNode)> OnExpanded;
    std::function<void(TControl*, TTreeNode, bool& allowCollapse)> OnCollapsing;
    std::function<void(TControl*, TTreeNode)> OnCollapsed;
    std::function<void(TControl*, TTreeNode)> OnChange;
    std::function<void(TControl*, TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TControl*, WORD& key, TShiftState)> OnKeyDown;
    std::function<void(TControl*, WORD& key, TShiftState)> OnKeyUp;
    std::function<void(TControl*, TTreeNode, bool& allowEdit)> OnEditing;
    std::function<void(TControl*, TTreeNode, std::wstring& text)> OnEdited;

protected:
    // For trees with their own window class or styles (a drop-down tree is a pop-up window).
    TCustomTreeView(TControl* parent, const CreateParams& params);

    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool HandleNotify(NMHDR* header, LRESULT& result) override;

    // The handlers a component overrides; each default raises its event.
    virtual bool CanExpand(TTreeNode node);
    virtual void Expanded(TTreeNode node);
    virtual bool CanCollapse(TTreeNode node);
    virtual void Collapsed(TTreeNode node);
    virtual void Change(TTreeNode node);
    // Runs after the control has handled the button itself (selection, drag detection).
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual bool CanEdit(TTreeNode node);
    virtual void Edit(TTreeNode node, std::wstring& text);
    // The has-children mark of a node left to be decided when it is shown.
    virtual bool NodeHasChildren(TTreeNode node) const;

private:
    friend class TTreeNode;
    LRESULT CustomDraw(NMTVCUSTOMDRAW* cd);
    void Paint();
    void SetStyleBit(DWORD bit, bool on);
    bool StyleBit(DWORD bit) const;

    int updateCount_ = 0;
    bool hideSelection_ = true;
    // Set while Expand runs the expanding handler itself, so the control's notification does not repeat it.
    int expandingInCode_ = 0;
    HIMAGELIST images_ = nullptr;
    // Made without its tooltip, which it gets at the first mouse move over it.
    bool tipsOnFirstMove_ = false;
};

// Keeps an update bracket open for its lifetime, so every way out closes it.
class TTreeUpdate {
public:
    explicit TTreeUpdate(TCustomTreeView& tree) : tree_(tree) { tree_.BeginUpdate(); }
    ~TTreeUpdate() { tree_.EndUpdate(); }
    TTreeUpdate(const TTreeUpdate&) = delete;
    TTreeUpdate& operator=(const TTreeUpdate&) = delete;

private:
    TCustomTreeView& tree_;
};

}  // namespace fw
