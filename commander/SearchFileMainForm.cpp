#include "commander/SearchFileMainForm.h"

#include <algorithm>

#include "commander/FileContent.h"
#include "framework/Application.h"

TSearchFileMainForm* SearchFileMainForm = nullptr;

namespace {
using fw::TAnchors;
using std::chrono::milliseconds;
using std::chrono::steady_clock;
// The window shows the walk's state at most this often, and spends at most a tenth of the time
// painting it (painting is slow under Wine: 5 to 20 ms for the status and the box).
constexpr milliseconds kLeastRefresh{50}, kMostRefresh{1000};
constexpr int kPaintShare = 10;
const TAnchors kLeftTopRight{true, true, true, false};
const TAnchors kTopRight{false, true, true, false};
const TAnchors kAllEdges{true, true, true, true};

// The "Sto cercando in" text of the status bar for a folder or a file.
std::wstring SearchingIn(const std::wstring& where) { return L"Sto cercando in " + where + L"..."; }
}  // namespace

TSearchFileMainForm::TSearchFileMainForm(fw::TForm* owner, TSearchOptionsFile optionsFile)
    : fw::TForm(owner), optionsFile_(std::move(optionsFile)) {
    SetName(L"SearchFileMainForm");
    CreateControls();
    LoadOptions();
    SearchFileMainForm = this;
}

TSearchFileMainForm::~TSearchFileMainForm() {
    if (SearchFileMainForm == this) SearchFileMainForm = nullptr;
    SearchFile1.Abort();
    SaveOptions();
}

void TSearchFileMainForm::CreateControls() {
    SetCaption(L"Cerca files");
    fw::TFont font;
    font.name = L"MS Shell Dlg 2";
    font.size = 8;
    SetFont(font);
    SetClientSize(362, 318);
    SetConstraints(370, 343);
    SetPosition(fw::TPosition::poScreenCenter);
    SetMnemonics(true);

    GroupBox1 = Make<fw::TGroupBox>(this, L"", 4, 6, 353, 139);
    GroupBox1->SetAnchors(kLeftTopRight);
    Label1 = Make<fw::TLabel>(GroupBox1, L"&Percorso", 10, 16);
    DirectoryBox1 = Make<fw::TDirectoryEdit>(GroupBox1);
    DirectoryBox1->SetName(L"DirectoryBox1");
    DirectoryBox1->SetBounds(62, 14, 281, 21);
    DirectoryBox1->SetAnchors(kLeftTopRight);
    DirectoryBox1->SetText(L"C:\\");
    Label1->SetFocusControl(DirectoryBox1);
    Label2 = Make<fw::TLabel>(GroupBox1, L"&Tipo files:", 8, 44);
    edFileMask = Make<fw::TEdit>(GroupBox1);
    edFileMask->SetName(L"edFileMask");
    edFileMask->SetBounds(62, 40, 281, 21);
    edFileMask->SetAnchors(kLeftTopRight);
    edFileMask->SetText(L"*.*");
    Label2->SetFocusControl(edFileMask);
    chkRecursive = Make<fw::TCheckBox>(GroupBox1, L"&Cerca anche nelle sottocartelle", 72, 64, 189, 17);
    chkRecursive->SetChecked(true);
    rbInclude = Make<fw::TRadioButton>(GroupBox1, L"&Testo contenuto nel file:", 6, 87, 148, 17);
    rbInclude->SetChecked(true);
    rbExclude = Make<fw::TRadioButton>(GroupBox1, L"Non cercare testo:", 191, 87, 113, 17);
    cbContainText = Make<fw::TComboBox>(GroupBox1, 24, 108, 319);
    cbContainText->SetName(L"cbContainText");
    cbContainText->SetAnchors(kLeftTopRight);

    chkClearList = Make<fw::TCheckBox>(this, L"C&lear list before search", 24, 152, 97, 17);
    chkClearList->SetChecked(true);
    chkClearList->SetVisible(false);
    chkNoDupes = Make<fw::TCheckBox>(this, L"Ignora duplicati", 24, 167, 134, 17);
    chkNoDupes->SetChecked(true);
    btnSearch = Make<fw::TButton>(this, L"&Cerca", 190, 160, 75, 25);
    btnSearch->SetAnchors(kTopRight);
    btnSearch->SetDefault(true);
    btnCancel = Make<fw::TButton>(this, L"&Annulla", 276, 160, 75, 25);
    btnCancel->SetAnchors(kTopRight);
    btnCancel->SetCancel(true);
    btnCancel->SetEnabled(false);

    GroupBox2 = Make<fw::TGroupBox>(this, L"", 4, 190, 353, 105);
    GroupBox2->SetAnchors(kAllEdges);
    reFoundFiles = Make<fw::TLinesView>(GroupBox2, 6, 12, 337, 87);
    reFoundFiles->SetName(L"reFoundFiles");
    reFoundFiles->SetAnchors(kAllEdges);

    StatusBar1 = Make<fw::TStatusBar>(this);
    // One panel; as the last one it reaches the bar's right end.
    StatusBar1->SetPanels({-1});
    StatusBar1->SetPanelText(0, L"Pronto");

    auto change = [this](fw::TControl* c) { OptionsChange(c); };
    DirectoryBox1->OnChange = change;
    edFileMask->OnChange = change;
    cbContainText->OnChange = [this](fw::TComboBox* c) { OptionsChange(c); };
    chkRecursive->OnClick = change;
    rbInclude->OnClick = change;
    rbExclude->OnClick = change;
    btnSearch->OnClick = [this](fw::TControl* c) { btnSearchClick(c); };
    btnCancel->OnClick = [this](fw::TControl* c) { btnCancelClick(c); };
    OnCloseQuery = [this](fw::TForm* f, bool& canClose) { FormCloseQuery(f, canClose); };
    SearchFile1.OnBeginScanDir = [this](TSearchFiles* s, const std::wstring& f) { SearchFile1BeginScanDir(s, f); };
    SearchFile1.OnFindFile = [this](TSearchFiles* s, const std::wstring& p) { SearchFile1FindFile(s, p); };
    SearchFile1.OnProgress = [this](TSearchFiles* s) { SearchFile1Progress(s); };
    OnShow = [this](fw::TForm*) { placementKnown_ = true; };
}

void TSearchFileMainForm::LoadOptions() {
    TSearchOptions o = optionsFile_.Load();
    edFileMask->SetText(o.fileMask);
    chkRecursive->SetChecked(o.recursive);
    DirectoryBox1->SetText(o.directory);
    cbContainText->SetItems(o.history);
    cbContainText->SetText(o.containText);
    chkClearList->SetChecked(o.clearList);
    chkNoDupes->SetChecked(o.noDupes);
    (o.exclude ? rbExclude : rbInclude)->SetChecked(true);
    if (o.hasPlacement) {
        RECT r{o.left, o.top, o.left + std::max(o.width, MinWidth()), o.top + std::max(o.height, MinHeight())};
        // A place on a screen no longer there is forgotten; the window then opens centred.
        if (MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) {
            WINDOWPLACEMENT wp{};
            wp.length = sizeof(wp);
            GetWindowPlacement(Handle(), &wp);
            wp.showCmd = SW_HIDE;
            wp.rcNormalPosition = r;
            SetWindowPlacement(Handle(), &wp);
            SetPosition(fw::TPosition::poDesigned);
            placementKnown_ = true;
        }
    }
    if (o.windowState == 2) SetWindowState(fw::TWindowState::wsMaximized);
    StatusBar1->SetPanelText(0, L"Pronto");
}

bool TSearchFileMainForm::SaveOptions() {
    if (!HandleAllocated()) return false;
    TSearchOptions o;
    if (placementKnown_) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        if (GetWindowPlacement(Handle(), &wp)) {
            o.hasPlacement = true;
            o.left = wp.rcNormalPosition.left;
            o.top = wp.rcNormalPosition.top;
            o.width = wp.rcNormalPosition.right - wp.rcNormalPosition.left;
            o.height = wp.rcNormalPosition.bottom - wp.rcNormalPosition.top;
            bool maximized = IsZoomed(Handle()) || (IsIconic(Handle()) && (wp.flags & WPF_RESTORETOMAXIMIZED));
            o.windowState = maximized ? 2 : 0;
        }
    } else {
        o.windowState = WindowState() == fw::TWindowState::wsMaximized ? 2 : 0;
    }
    o.fileMask = edFileMask->Text();
    o.recursive = chkRecursive->Checked();
    o.directory = DirectoryBox1->Text();
    o.history = cbContainText->Items();
    o.containText = cbContainText->Text();
    o.clearList = chkClearList->Checked();
    o.noDupes = chkNoDupes->Checked();
    o.include = rbInclude->Checked();
    o.exclude = rbExclude->Checked();
    return optionsFile_.Save(o);
}

void TSearchFileMainForm::OptionsChange(fw::TControl*) {
    StatusBar1->SetPanelText(0, L"Pronto");
    StatusBar1->Update();
}

void TSearchFileMainForm::btnSearchClick(fw::TControl*) {
    if (searching_) return;
    searching_ = true;
    bool hadFocus = btnSearch->Focused();
    btnSearch->SetEnabled(false);
    btnCancel->SetEnabled(true);
    // Keys keep reaching the window: the focus moves off the button that was just disabled.
    if (hadFocus || !GetFocus()) btnCancel->SetFocus();
    {
        fw::THourGlass hourglass;
        // Step 8 runs on every way out of the walk.
        struct EndOfSearch {
            TSearchFileMainForm* form;
            ~EndOfSearch() { form->FinishSearch(); }
        } end{this};

        if (chkClearList->Checked()) {
            reFoundFiles->Clear();
            found_.clear();
        }
        containText_ = cbContainText->Text();
        if (!containText_.empty() && cbContainText->IndexOf(containText_) < 0) cbContainText->AddItem(containText_);
        SearchFile1.ClearLists();
        SearchFile1.SetFileMask(edFileMask->Text());
        SearchFile1.SetDirectoryOption(chkRecursive->Checked() ? TDirectoryOption::doIncludeSubDirs
                                                               : TDirectoryOption::doExcludeSubDirs);
        auto options = SearchFile1.Options();
        options.Include(TSearchOption::soOwnerData);
        SearchFile1.SetOptions(options);

        matcher_.reset();
        if (!containText_.empty())
            if (auto ansi = AnsiSearchText(containText_)) matcher_.emplace(*ansi, LocaleLowerCaseFold());
        includeMode_ = rbInclude->Checked();
        noDupes_ = chkNoDupes->Checked();
        lastFlush_ = steady_clock::now();
        refreshInterval_ = kLeastRefresh;

        SearchFile1.SetRootDirectory(DirectoryBox1->Text());
        SearchFile1.Search();
    }
}

void TSearchFileMainForm::FinishSearch() {
    Flush();
    matcher_.reset();
    StatusBar1->SetPanelText(0, L"(" + std::to_wstring(reFoundFiles->LineCount()) + L" files trovati)");
    StatusBar1->Update();
    btnSearch->SetEnabled(true);
    bool hadFocus = btnCancel->Focused();
    btnCancel->SetEnabled(false);
    if ((hadFocus || !GetFocus()) && GetActiveWindow() == Handle()) btnSearch->SetFocus();
    searching_ = false;
}

void TSearchFileMainForm::btnCancelClick(fw::TControl*) {
    SearchFile1.Abort();
    btnCancel->SetEnabled(false);
}

void TSearchFileMainForm::FormCloseQuery(fw::TForm*, bool& canClose) {
    btnCancel->Click();
    canClose = true;
}

void TSearchFileMainForm::SearchFile1BeginScanDir(TSearchFiles*, const std::wstring& folder) {
    SetStatus(SearchingIn(folder));
}

void TSearchFileMainForm::SearchFile1FindFile(TSearchFiles* sender, const std::wstring& path) {
    SetStatus(SearchingIn(path));
    if (!containText_.empty()) {
        bool contains = false;
        // A text the code page cannot write is in no 8-bit text: nothing to read then.
        if (matcher_) {
            TContentResult r = FileContainsText(path, *matcher_, [sender] { return sender->Tick(); });
            // A file that cannot be read is left out and the search goes on.
            if (r == TContentResult::crUnreadable || r == TContentResult::crStopped) return;
            contains = r == TContentResult::crContains;
        }
        if (contains != includeMode_) return;
    }
    std::wstring key = FoundKey(path);
    if (noDupes_ && found_.count(key)) return;
    found_.insert(std::move(key));
    AddFoundLine(path);
}

void TSearchFileMainForm::SearchFile1Progress(TSearchFiles* sender) {
    FlushIfDue();
    fw::Application().ProcessMessages();
    // The program is ending: the walk must not keep it.
    if (fw::Application().Terminated()) sender->Abort();
}

void TSearchFileMainForm::SetStatus(const std::wstring& text) {
    pendingStatus_ = text;
    FlushIfDue();
}

void TSearchFileMainForm::AddFoundLine(const std::wstring& path) {
    reFoundFiles->Add(path);
    FlushIfDue();
}

void TSearchFileMainForm::FlushIfDue() {
    if (steady_clock::now() - lastFlush_ >= refreshInterval_) Flush();
}

void TSearchFileMainForm::Flush() {
    auto start = steady_clock::now();
    if (!pendingStatus_.empty()) {
        StatusBar1->SetPanelText(0, pendingStatus_);
        pendingStatus_.clear();
        StatusBar1->Update();
    }
    if (reFoundFiles->LineCount() != reFoundFiles->ItemCount()) {
        reFoundFiles->Flush();
        reFoundFiles->Update();
    }
    lastFlush_ = steady_clock::now();
    auto took = std::chrono::duration_cast<milliseconds>(lastFlush_ - start);
    refreshInterval_ = std::clamp(took * kPaintShare, kLeastRefresh, kMostRefresh);
}

std::wstring TSearchFileMainForm::FoundKey(const std::wstring& path) {
    std::wstring key = path;
    if (!key.empty()) CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    return key;
}
