// Single-line edits: the plain edit, and the directory edit with a folder-browse button
// inside its frame that opens the shell's browse-for-folder dialog.
#pragma once
#include "framework/Control.h"

namespace fw {

class TImageList;

class TEdit : public TControl {
public:
    explicit TEdit(TControl* parent);

    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SelectAll();
    // The most characters the user can type (0: the control's own limit).
    void SetMaxLength(int characters);
    // Caret position (the start of the selection), in characters.
    int SelStart() const;
    void SetSelStart(int position);

    // Raised whenever the text changes, by typing or by SetText.
    std::function<void(TControl*)> OnChange;

protected:
    // For edits that build on this one with another window class or styles.
    struct NoCreate {};
    TEdit(TControl* parent, NoCreate) : TControl(parent) {}
    void CreateEdit(DWORD extraStyle);

    bool HandleCommand(WORD code, LRESULT& result) override;
    virtual void Change();
};

class TDirectoryEdit : public TEdit {
public:
    explicit TDirectoryEdit(TControl* parent);
    ~TDirectoryEdit() override;

    // Title line of the browse dialog.
    const std::wstring& DialogText() const { return dialogText_; }
    void SetDialogText(const std::wstring& text) { dialogText_ = text; }
    // The picture on the button (it shows "..." without one).
    void SetGlyph(TImageList* images, int index);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    // Where the button shows, in screen coordinates (empty while the edit has no window).
    RECT ButtonRect() const;

    // Opens the browse dialog (as a click on the button does); a chosen folder becomes the text.
    bool Browse();

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Resized() override;

private:
    // The button in window coordinates: right of the text, inside the border.
    RECT ButtonWindowRect() const;
    bool OverButton(POINT screen) const;
    void DrawButton(HDC windowDc);
    void RedrawButton();
    void SetHot(bool hot);
    void SetPressed(bool pressed);

    int buttonWidth_ = 0;
    std::wstring dialogText_;
    TImageList* glyphImages_ = nullptr;
    int glyphIndex_ = -1;
    bool flat_ = true;
    bool hot_ = false;
    bool tracking_ = false;  // the mouse went down on the button and is captured
    bool pressed_ = false;   // ... and is over it now
};

}  // namespace fw
