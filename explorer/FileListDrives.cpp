// The drives view of the file list: one row per logical drive.
#include "explorer/FileListView.h"

namespace {

const wchar_t* const kDriveColumns[5] = {L"Name", L"Type", L"Disk Size", L"Free Space", L"Attr"};
const int kDriveColumnWidths[5] = {160, 110, 90, 90, 40};

}  // namespace

void TFxFilelistView28::BuildDriveColumns() {
    ClearColumns();
    {
        fw::TColumnUpdate update(*this);
        for (int c = 0; c < 5; ++c)
            AddColumn(kDriveColumns[c], kDriveColumnWidths[c],
                      (c == 2 || c == 3) ? fw::taRightJustify : fw::taLeftJustify);
    }
    fileColumnsShown_ = false;
}

void TFxFilelistView28::ListDrives() {
    sortEnabled_ = false;
    SetItemCount(itemCount_);
}

std::wstring TFxFilelistView28::DriveTypeName(const std::wstring&) { return L""; }

void TFxFilelistView28::FetchDriveItem(const TFileInfo& info, fw::TListItemData& item) {
    item.caption = info.Name;
    item.imageIndex = info.ImageIndex;
    item.subItems = {info.TypeName, L"", L"", L" "};
}
