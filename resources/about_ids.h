// Resource identifiers of tarvoabout.exe.
#pragma once
#define IDI_ABOUTICON 1
