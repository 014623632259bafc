// The drives view of the file list ("My Computer"): one row per logical drive with its name,
// type, capacity and free space, in letter order, never sorted.
#include "explorer/DriveFormat.h"
#include "explorer/DriveMask.h"
#include "explorer/FileListView.h"
#include "explorer/Language.h"
#include "explorer/ShellHelpers.h"
#include "explorer/ShellStart.h"

#include <shellapi.h>

namespace {

struct DriveColumn {
    TCaptionKey caption;
    int width;
    fw::TAlignment alignment;
};

// Fixed widths: the ColWidth_ properties belong to the file columns only.
constexpr DriveColumn kDriveColumns[] = {
    {capDriveColName, 160, fw::taLeftJustify},      {capDriveColType, 110, fw::taLeftJustify},
    {capDriveColDiskSize, 90, fw::taRightJustify},  {capDriveColFreeSpace, 90, fw::taRightJustify},
    {capDriveColAttr, 40, fw::taLeftJustify},
};

// Keeps Windows' own "insert a disk" prompts away while the shell is asked about the drives.
class NoCriticalErrorBoxes {
public:
    NoCriticalErrorBoxes() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {
        SetErrorMode(previous_ | SEM_FAILCRITICALERRORS);
    }
    ~NoCriticalErrorBoxes() { SetErrorMode(previous_); }
    NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
    NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

private:
    UINT previous_;
};

bool HasNoMediumToRead(UINT driveType) { return driveType == DRIVE_REMOVABLE || driveType == DRIVE_CDROM; }

}  // namespace

void TFxFilelistView28::BuildDriveColumns() {
    ClearColumns();
    {
        fw::TColumnUpdate update(*this);
        for (const DriveColumn& c : kDriveColumns) AddColumn(CatalogueText(c.caption, language_), c.width, c.alignment);
    }
    fileColumnsShown_ = false;
}

void TFxFilelistView28::ListDrives() {
    // The drives' icons join the shell's image lists after those the start's thread asks for.
    WaitForShellStartEnd();
    sortEnabled_ = false;
    NoCriticalErrorBoxes quiet;
    LogicalDriveMask = GetLogicalDrives();
    for (int bit = 0; bit < 26; ++bit) {
        if (!(LogicalDriveMask & (1u << bit))) continue;
        wchar_t letter = static_cast<wchar_t>(L'A' + bit);
        std::wstring root{letter, L':', L'\\'};
        SHFILEINFOW shell{};
        // A drive the shell cannot tell about is left out.
        if (!SHGetFileInfoW(root.c_str(), 0, &shell, sizeof(shell),
                            SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_DISPLAYNAME))
            continue;
        TFileInfo& e = NewEntry();
        e.Kind = L"drv";
        e.InfoLoaded = e.IconLoaded = e.TypeLoaded = true;
        if (SmallImages()) e.ImageIndex = shell.iIcon;
        e.TypeName = DriveTypeName(root);
        e.Name = DriveRowName(letter, shell.szDisplayName);
        e.FullPath = root;
        // Removable and CD-ROM drives are not read: an empty one would make the listing wait
        // or complain.
        if (!HasNoMediumToRead(GetDriveTypeW(root.c_str()))) {
            e.Size = DiskSizeKB(root);
            e.FreeSpace = DiskFreeKB(root);
        }
    }
}

std::wstring TFxFilelistView28::DriveTypeName(const std::wstring& root) {
    // lnSysDefault (and anything unknown) loads nothing: the captions stay as they were.
    if (ListMessageLanguage >= lnEnglish && ListMessageLanguage <= lnTurkish) {
        for (UINT type = DRIVE_UNKNOWN; type <= DRIVE_RAMDISK; ++type)
            driveTypeNames_[type] = CatalogueText(DriveTypeCaption(type), ListMessageLanguage);
    }
    UINT type = GetDriveTypeW(root.c_str());
    return driveTypeNames_[type <= DRIVE_RAMDISK ? type : DRIVE_UNKNOWN];
}

void TFxFilelistView28::FetchDriveItem(const TFileInfo& info, fw::TListItemData& item) {
    item.caption = info.Name;
    item.imageIndex = info.ImageIndex;
    item.subItems = DriveSubItems(info.TypeName, info.Size, info.FreeSpace);
}
