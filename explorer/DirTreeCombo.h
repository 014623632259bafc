// The compact form of the folder tree: a read-only edit showing the current folder's icon and
// name, with a button that drops a folder tree down below it (or above, near the bottom of the
// screen). Picking a folder makes it the combo's path and moves a linked file list.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/Edit.h"
#include "framework/TreeView.h"

class TFxFilelistView28;
class TFxDirTreeCombo28;
class TNewWindowProc;
class TShellChangeNotify;

// The combo's button: a flat push button that never takes the focus (the combo keeps it) and
// answers the right button's release itself, so no context menu comes up.
class TFxSpeedButton : public fw::TControl {
public:
    explicit TFxSpeedButton(fw::TControl* parent);
    ~TFxSpeedButton() override;

    // The button draws a copy of the bitmap; the caller keeps its own.
    void SetGlyph(HBITMAP bitmap);
    HBITMAP Glyph() const { return glyph_; }
    bool Down() const { return down_; }
    HCURSOR Cursor() const { return cursor_; }
    void SetCursor(HCURSOR cursor) { cursor_ = cursor; }

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    void SetDown(bool down);

    HBITMAP glyph_ = nullptr;
    HCURSOR cursor_ = nullptr;
    bool down_ = false;
    bool tracking_ = false;
};

// The drop-down tree: a top-level tool window above every other, holding the computer, its
// drives and every folder (hidden and system ones too), loaded when a node is first expanded.
class TFxDirTreeView : public fw::TCustomTreeView {
public:
    explicit TFxDirTreeView(TFxDirTreeCombo28* combo);

    void Rebuild();
    // C:\ for a drive, C:\Windows for a folder, "My Computer" for the computer, empty for no node.
    std::wstring PickPath(fw::TTreeNode node) const;
    // Collapses everything and selects the node of each component of the path in turn; a
    // component without a node ends the walk. Returns false when nothing matched.
    bool Walk(const std::wstring& path);
    // The path the selected node picks: its own, or for a removable or CD drive without a
    // medium (after the warning) the previous one, to which the tree goes back.
    std::wstring Pick();

    bool IsOpen() const;
    // Closes the drop-down once the focus has gone to neither it nor the combo.
    void CheckFocusLater();
    void Open();
    // Hides the drop-down; the focus goes back to the combo when refocus is set.
    void Close(bool refocus);

    const std::wstring& SelectedPath() const { return selectedPath_; }
    void SetSelectedPath(const std::wstring& path) { selectedPath_ = path; }
    bool ExpandRoot() const { return expandRoot_; }
    void SetExpandRoot(bool on);
    bool MouseInside() const { return mouseInside_; }

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void MouseDown(fw::TMouseButton button, fw::TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, fw::TShiftState shift) override;
    bool CanExpand(fw::TTreeNode node) override;
    void Expanded(fw::TTreeNode node) override;

private:
    static constexpr UINT kCheckFocusMessage = WM_APP + 0x28;
    void AddRootNode();
    void AddDriveNodes();
    void AddFolderNodes(const std::wstring& path, fw::TTreeNode node);
    void MouseMoved(int x, int y);
    bool PointInside(int x, int y) const;

    TFxDirTreeCombo28* combo_;
    std::wstring nodePath_;
    std::wstring selectedPath_;
    std::wstring previousPath_;
    bool expandRoot_ = true;
    bool mouseInside_ = false;
};

class TFxDirTreeCombo28 : public fw::TEdit {
public:
    // Throws std::runtime_error when the shell's change notification cannot be registered.
    explicit TFxDirTreeCombo28(fw::TControl* parent);
    ~TFxDirTreeCombo28() override;

    TFxSpeedButton* Btn() const { return btn_.get(); }
    TFxDirTreeView* Tree() const { return tree_.get(); }

    // Opens the drop-down when it is closed, closes it when it is open.
    void DropDownToggle();
    // Selects the node of an existing folder and shows it in the edit.
    void ComboOpenPath(const std::wstring& path);
    // Clears the drop-down tree and adds the computer and its drives again.
    void Rebuild();

    const std::wstring& SelectedPath() const;
    void SetSelectedPath(const std::wstring& path);
    TFxFilelistView28* FileList() const { return fileList_; }
    void SetFileList(TFxFilelistView28* list);
    bool ExpandRoot() const;
    void SetExpandRoot(bool on);
    bool HideSelection() const;
    void SetHideSelection(bool on);
    std::wstring About() const { return about_; }
    void SetAbout(const std::wstring&) {}
    HBITMAP Glyph() const;
    void SetGlyph(HBITMAP bitmap);
    int TreeHeight() const { return treeHeight_; }
    void SetTreeHeight(int height) { treeHeight_ = height; }
    int IconIndex() const { return iconIndex_; }
    // The text the combo's hint shows while the mouse is over it.
    std::wstring Hint() const;
    HWND HintWindow() const { return hintWindow_; }

    std::function<void(fw::TControl*, const std::wstring& selectedPath)> OnPathChange;
    std::function<void(fw::TControl*, WORD& key, fw::TShiftState)> OnKeyDown;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Resized() override;

private:
    friend class TFxDirTreeView;
    friend class TNewWindowProc;
    void KeyDown(WORD& key, fw::TShiftState shift);
    // Enter: the selected node becomes the path and the drop-down closes.
    void PickByKey();
    // The edit shows the selected node's text and icon.
    void ShowSelectedNode();
    void PickedWithMouse();
    void SetFormattingRect();
    bool IconValid() const;
    void PaintIcon();
    void MouseEntered();
    void ShellChanged(LONG event);

    std::unique_ptr<TFxSpeedButton> btn_;
    std::unique_ptr<TFxDirTreeView> tree_;
    std::unique_ptr<TNewWindowProc> wheelHook_;
    TFxFilelistView28* fileList_ = nullptr;
    std::wstring windowsDir_;
    int iconIndex_ = -1;
    HIMAGELIST images_ = nullptr;
    HBITMAP comboGlyph_ = nullptr;
    std::wstring about_ = L"Version 2.8.8.6";
    int treeHeight_ = 240;
    std::unique_ptr<TShellChangeNotify> shellNotify_;
    HWND hintWindow_ = nullptr;
    bool mouseOver_ = false;
};
