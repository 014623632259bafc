// Resource identifiers of the file-explorer components.
#pragma once
#define IDS_FILELIST_ABOUT 1
#define IDS_DIRTREE_ABOUT 2
#include "explorer_string_ids.h"
#include "explorer_bitmap_ids.h"
