// The tree's two read-only folder reports: the size of a folder with all its subfolders, and
// the window listing a folder's files.
#include <windows.h>

#include "explorer/DirTree.h"
#include "explorer/DriveFormat.h"
#include "explorer/FolderContentsWindow.h"
#include "explorer/MessageBoxes.h"
#include "explorer/PathHelpers.h"
#include "explorer/TreeSizeReport.h"
#include "framework/Application.h"

std::wstring ContentsPath;

namespace {

std::wstring LocaleText(LCTYPE type, const wchar_t* fallback) {
    wchar_t buf[8] = {};
    if (GetLocaleInfoW(GetThreadLocale(), type, buf, 8) <= 0) return fallback;
    return buf;
}

}  // namespace

double TFxDirTree21::ShowTreeSize() {
    fw::TTreeNode node = Selected();
    std::wstring path, heading;
    double size = 0;
    {
        fw::THourGlass wait;
        fw::TTreeUpdate update(*this);
        path = NodePath(node);
        size = FolderSize(path);
        heading = TreeSizeHeading(node ? node.Level() : 0, path, Msg(msgDrive), Msg(msgFolderPrefix));
    }
    ShowInfoBox(TreeSizeReportText(size, heading, Msg(msgTreeSize), Msg(msgAllSubFolders),
                                   LocaleText(LOCALE_STHOUSAND, L","), LocaleText(LOCALE_SDECIMAL, L".")));
    return size;
}

void TFxDirTree21::OpenContentsWindow() {
    ContentsPath = selectedPath_;
    fw::TTreeNode node = Selected();
    std::wstring title;
    if (node && node.Level() == 1)
        title = L"\" " + ContentsPath.substr(0, 1) + L":\\ \"";
    else if (node && node.Level() >= 2)
        title = L"\" ..\\" + LastPathComponent(ContentsPath) + L" \"";
    if (fw::TTreeNode root = FirstNode()) root.Collapse(true);

    contentsWindow_ = std::make_unique<TFolderContentsWindow>(this);
    contentsWindow_->OnAccept = [this](const std::wstring& file) {
        selectedFile_.clear();
        if (!file.empty()) {
            selectedFile_ = file;
            if (OnFileChange) OnFileChange(this, selectedFile_);
        }
        OpenPath(ContentsPath);
    };
    contentsWindow_->Fill(ContentsPath);
    contentsWindow_->SetCaption(L"Files in " + title);
    contentsWindow_->Show();
}
