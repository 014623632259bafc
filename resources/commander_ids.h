// Resource identifiers of commander.exe.
#pragma once
#define IDI_MAINICON 1
