// The drives view of the file list: one row per logical drive.
#include "explorer/FileListView.h"

namespace {

const int kDriveColumnWidths[5] = {160, 110, 90, 90, 40};

}  // namespace

void TFxFilelistView28::BuildDriveColumns() {
    ClearColumns();
    {
        fw::TColumnUpdate update(*this);
        for (int c = 0; c < 5; ++c)
            AddColumn(CatalogueText(static_cast<TCaptionKey>(capDriveColName + c), language_), kDriveColumnWidths[c],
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
