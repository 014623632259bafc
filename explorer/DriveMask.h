// The logical drives (bit 0 = A) as last read by a drives listing, a tree or a tree combo when
// it added its drive nodes (defined with the tree). Each reader uses the value it has just written.
#pragma once
#include <windows.h>

extern DWORD LogicalDriveMask;
