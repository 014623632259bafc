// Identifiers of the file-explorer bitmaps.
#pragma once
