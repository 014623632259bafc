// The small dialog that asks for the folder "Any Folder ..." sends the selection to: a prompt,
// an edit with the folder, and OK, Cancel and Browse.
#pragma once
#include <string>

#include "framework/Button.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/Label.h"

// The modal result of the Browse button.
constexpr int mrBrowse = 10;

class TSendToFolderForm : public fw::TForm {
public:
    // Built in the list message language of the moment, with the text in the edit, all selected.
    explicit TSendToFolderForm(const std::wstring& initialText);
    ~TSendToFolderForm() override;

    std::wstring FolderText() const { return edit_.Text(); }
    fw::TLabel& Prompt() { return label_; }
    fw::TEdit& FolderEdit() { return edit_; }
    fw::TButton& OkButton() { return ok_; }
    fw::TButton& CancelButton() { return cancel_; }
    fw::TButton& BrowseButton() { return browse_; }

private:
    fw::TLabel label_;
    fw::TEdit edit_;
    fw::TButton ok_, cancel_, browse_;
    HICON glyphs_[3] = {};
};
