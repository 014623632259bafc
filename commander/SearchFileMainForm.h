// The file search window "Cerca files": finds files under a folder by name mask and, if asked,
// by whether their text contains a given text, and lists their full paths. It is made hidden
// at start-up and shown without blocking the main window; closing it only hides it.
#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "commander/ContentMatcher.h"
#include "commander/FileSearch.h"
#include "commander/SearchOptionsFile.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/GroupBox.h"
#include "framework/Label.h"
#include "framework/LinesView.h"
#include "framework/StatusBar.h"

class TSearchFileMainForm : public fw::TForm {
public:
    // The options are read from `optionsFile` now and written back when the window is destroyed.
    explicit TSearchFileMainForm(fw::TForm* owner = nullptr, TSearchOptionsFile optionsFile = TSearchOptionsFile());
    ~TSearchFileMainForm() override;

    // Controls, in the order of the design data.
    fw::TGroupBox* GroupBox1 = nullptr;
    fw::TLabel* Label1 = nullptr;
    fw::TDirectoryEdit* DirectoryBox1 = nullptr;
    fw::TLabel* Label2 = nullptr;
    fw::TEdit* edFileMask = nullptr;
    fw::TCheckBox* chkRecursive = nullptr;
    fw::TRadioButton* rbInclude = nullptr;
    fw::TRadioButton* rbExclude = nullptr;
    fw::TComboBox* cbContainText = nullptr;
    fw::TCheckBox* chkClearList = nullptr;
    fw::TCheckBox* chkNoDupes = nullptr;
    fw::TButton* btnSearch = nullptr;
    fw::TButton* btnCancel = nullptr;
    fw::TGroupBox* GroupBox2 = nullptr;
    fw::TLinesView* reFoundFiles = nullptr;
    fw::TStatusBar* StatusBar1 = nullptr;

    TSearchFiles SearchFile1;

    // Handlers.
    void btnSearchClick(fw::TControl* sender);
    void btnCancelClick(fw::TControl* sender);
    void FormCloseQuery(fw::TForm* sender, bool& canClose);
    void OptionsChange(fw::TControl* sender);
    void SearchFile1BeginScanDir(TSearchFiles* sender, const std::wstring& folder);
    void SearchFile1FindFile(TSearchFiles* sender, const std::wstring& path);
    void SearchFile1Progress(TSearchFiles* sender);

    bool Searching() const { return searching_; }
    // Writes the options now (the destructor does it as well).
    bool SaveOptions();

private:
    void CreateControls();
    void LoadOptions();
    void FinishSearch();
    // The status text and the found lines wait here and reach the screen at most every
    // 50 ms (longer when painting is slow), so that painting does not slow the walk; Flush
    // shows them at once.
    void SetStatus(const std::wstring& text);
    void AddFoundLine(const std::wstring& path);
    void FlushIfDue();
    void Flush();
    static std::wstring FoundKey(const std::wstring& path);

    template <class T, class... Args>
    T* Make(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    std::vector<std::unique_ptr<fw::TControl>> controls_;

    TSearchOptionsFile optionsFile_;
    bool searching_ = false;
    bool placementKnown_ = false;
    std::wstring containText_;
    std::optional<TContentMatcher> matcher_;
    bool includeMode_ = true;
    bool noDupes_ = true;
    std::wstring pendingStatus_;
    std::chrono::steady_clock::time_point lastFlush_;
    std::chrono::milliseconds refreshInterval_{50};
    // The found paths (in one case) beside the result list, so that the duplicate test does
    // not go through the list for every file.
    std::unordered_set<std::wstring> found_;
};

// The window the program made at start-up (the main window's command shows it), or nullptr.
extern TSearchFileMainForm* SearchFileMainForm;
