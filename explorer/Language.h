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
