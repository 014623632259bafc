// The folder contents window of the tree: a small sizeable tool window inside the tree that
// covers it and lists the files of one folder (no subfolders), sorted by name with their icons.
// A double click opens a file; OK takes the selected file and closes the window.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ListView.h"

namespace fw {
class TButton;
class TPanel;
}  // namespace fw

// The files of the window, caption and icon per row; the full path is the row's first sub-item.
class TFolderContentsList : public fw::TCustomListView {
public:
    explicit TFolderContentsList(fw::TControl* parent);

    // Lists the folder's files sorted by name; the first row gets the focus.
    void Fill(const std::wstring& folder);
    int Count() const { return static_cast<int>(entries_.size()); }
    std::wstring Name(int index) const;
    std::wstring FullPath(int index) const;
    // The selected row's full path, or empty.
    std::wstring SelectedPath() const;

protected:
    bool FetchItem(int index, fw::TListItemData& item) override;

private:
    struct Entry {
        std::wstring name, path;
        DWORD attributes = 0;
        int image = -2;  // asked of the shell the first time the row is shown
    };
    std::vector<Entry> entries_;
};

class TFolderContentsWindow : public fw::TControl {
public:
    // A window inside the parent control, filling its client area.
    explicit TFolderContentsWindow(fw::TControl* parent);
    ~TFolderContentsWindow() override;

    void Fill(const std::wstring& folder);
    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& caption) { SetText(caption); }
    TFolderContentsList* List() const { return list_.get(); }
    fw::TButton* OkButton() const { return ok_.get(); }
    HWND HintWindow() const { return hint_; }

    // Opens the selected file through the shell (the window steps aside meanwhile).
    void OpenSelected();
    // OK: called with the selected file's path (empty when none); the window is hidden.
    std::function<void(const std::wstring& selectedFile)> OnAccept;
    void Accept();

private:
    std::unique_ptr<fw::TPanel> bottom_, buttonPanel_;
    std::unique_ptr<fw::TButton> ok_;
    std::unique_ptr<TFolderContentsList> list_;
    HWND hint_ = nullptr;
};
