// The components' languages and the message pool that all lists and trees share.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

enum TLanguage : uint8_t {
    lnSysDefault = 0,
    lnEnglish = 1,
    lnChinese_Tra = 2,
    lnChinese_Sim = 3,
    lnDutch = 4,
    lnFrench = 5,
    lnGerman = 6,
    lnItalian = 7,
    lnJapanese = 8,
    lnPolish = 9,
    lnPortuguese = 10,
    lnSlovenian = 11,
    lnSlovak = 12,
    lnSpanish = 13,
    lnSwedish = 14,
    lnKorean = 15,
    lnTurkish = 16,
};

// The 27 messages of the pool. The first 20 form the tree set; the list set is the eight
// shared ones (marked) and the last seven.
enum TMessageKey {
    msgDrive,
    msgFolderPrefix,
    msgErrorPrefix,       // shared
    msgFileWord,          // shared
    msgFrom,
    msgTo,
    msgCantPrefix,        // shared
    msgSpecifyDirectory,  // shared
    msgInvalidDriveId,    // shared
    msgNoDisk,            // shared
    msgAlreadyExists,     // shared
    msgInvalidDirName,
    msgConfirmRename,
    msgCantAddDrives,
    msgNewFolder,         // shared
    msgInvalidFolderChars,
    msgNotFound,
    msgFileOpFailed,
    msgTreeSize,
    msgAllSubFolders,
    msgCancel,
    msgBrowse,
    msgItemReadOnly,
    msgNoFileSelected,
    msgSendToAnyFolder,
    msgEnterSendToPath,
    msgShortcutSaveFailed,
    msgCount
};

extern TLanguage TreeMessageLanguage;
extern TLanguage ListMessageLanguage;

// Fill the tree set or the list set of the pool from their class's language byte.
void LoadTreeMessages();
void LoadListMessages();

// The pool's current text of a message.
const std::wstring& Msg(TMessageKey key);

// The language a Windows language identifier maps to (lnEnglish for any language not listed).
TLanguage LanguageFromLangId(LANGID id);
// lnSysDefault resolved for a tree (user language) and for a list (system language).
TLanguage ResolveTreeLanguage(TLanguage language);
TLanguage ResolveListLanguage(TLanguage language);
// lnSysDefault resolved against a given language identifier; any other value is returned as it is.
TLanguage ResolveLanguage(TLanguage language, LANGID systemLanguage);

// Steps 1 to 4 of setting a tree's or a list's language: resolve lnSysDefault, compare with the
// instance's own language, store it there and in the class's byte, and reload the class's set.
// Returns false when nothing changed; the component then rebuilds its menu and window itself.
bool ChangeTreeLanguage(TLanguage& ownLanguage, TLanguage value);
bool ChangeListLanguage(TLanguage& ownLanguage, TLanguage value);

// The captions of the lists, the drives view and both context menus.
enum TCaptionKey {
    // File list columns 0 to 4.
    capColName,
    capColSize,
    capColType,
    capColModified,
    capColAttr,
    // Drives view columns 0 to 4.
    capDriveColName,
    capDriveColType,
    capDriveColDiskSize,
    capDriveColFreeSpace,
    capDriveColAttr,
    // Drive types, in the order of the Win32 drive type (0 unknown to 6 RAM disk).
    capDriveUnknown,
    capDriveNoRoot,
    capDriveRemovable,
    capDriveFixed,
    capDriveRemote,
    capDriveCdRom,
    capDriveRamDisk,
    // File list context menu, then its four fixed Send To entries.
    capListOpen,
    capListView,
    capListSendTo,
    capListCut,
    capListCopy,
    capListPaste,
    capListRename,
    capListDelete,
    capListProperties,
    capListNewFolder,
    capSendAnyFolder,
    capSendClipboardContents,
    capSendClipboardFileName,
    capSendDesktopShortcut,
    // Tree context menu.
    capTreeNewFolder,
    capTreeRenameFolder,
    capTreeDeleteFolder,
    capTreeCut,
    capTreeCopy,
    capTreePaste,
    capTreeSize,
    capTreeFolderContents,
    capTreeMapNetworkDrive,
    capTreeDisconnectNetworkDrive,
    capTreeProperty,
    capCount
};

// A caption in a language; empty for lnSysDefault and values above lnTurkish.
std::wstring CatalogueText(TCaptionKey key, TLanguage language);
// A message's text in a language, without touching the pool; empty as above.
std::wstring CatalogueMessage(TMessageKey key, TLanguage language);
// The caption of a Win32 drive type (GetDriveType's result); unknown types get capDriveUnknown.
TCaptionKey DriveTypeCaption(UINT driveType);
