// Resource identifiers of the file-explorer components.
#pragma once
#define IDS_FILELIST_ABOUT 1
#define IDS_DIRTREE_ABOUT 2
