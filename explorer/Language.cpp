#include "explorer/Language.h"

#include "resources/explorer_string_ids.h"

TLanguage TreeMessageLanguage = lnSysDefault;
TLanguage ListMessageLanguage = lnSysDefault;

namespace {

static_assert(IDS_MSG_SHORTCUT_SAVE_FAILED == msgShortcutSaveFailed && IDS_MSG_NEW_FOLDER == msgNewFolder,
              "message ids follow TMessageKey");
static_assert(IDS_CAP_TREE_PROPERTY == IDS_CATALOGUE_CAPTIONS + capTreeProperty &&
                  IDS_CAP_SEND_DESKTOP_SHORTCUT == IDS_CATALOGUE_CAPTIONS + capSendDesktopShortcut,
              "caption ids follow TCaptionKey");
static_assert(IDS_LANG_TURKISH == IDS_CATALOGUE_BASE + lnTurkish * IDS_CATALOGUE_LANGUAGE_STEP,
              "language blocks follow TLanguage");

std::wstring g_pool[msgCount];

const TMessageKey kTreeSet[] = {
    msgDrive,          msgFolderPrefix,       msgErrorPrefix,   msgFileWord,       msgFrom,
    msgTo,             msgCantPrefix,         msgSpecifyDirectory, msgInvalidDriveId, msgNoDisk,
    msgAlreadyExists,  msgInvalidDirName,     msgConfirmRename, msgCantAddDrives,  msgNewFolder,
    msgInvalidFolderChars, msgNotFound,       msgFileOpFailed,  msgTreeSize,       msgAllSubFolders,
};

const TMessageKey kListSet[] = {
    msgErrorPrefix,   msgFileWord,       msgCantPrefix, msgSpecifyDirectory, msgInvalidDriveId,
    msgNoDisk,        msgAlreadyExists,  msgNewFolder,  msgCancel,           msgBrowse,
    msgItemReadOnly,  msgNoFileSelected, msgSendToAnyFolder, msgEnterSendToPath, msgShortcutSaveFailed,
};

bool IsConcrete(TLanguage language) { return language >= lnEnglish && language <= lnTurkish; }

// The module that carries the string tables: the one this code is linked into.
HINSTANCE CatalogueModule() {
    static HINSTANCE module = [] {
        HMODULE m = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&CatalogueModule), &m);
        return m ? m : GetModuleHandleW(nullptr);
    }();
    return module;
}

std::wstring LoadCatalogueString(UINT id) {
    // With a zero length LoadStringW hands out a pointer into the resource itself, so
    // texts of any length come back whole.
    const wchar_t* text = nullptr;
    int length = LoadStringW(CatalogueModule(), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return std::wstring();
    return std::wstring(text, static_cast<size_t>(length));
}

UINT LanguageBlock(TLanguage language) {
    return IDS_CATALOGUE_BASE + static_cast<UINT>(language) * IDS_CATALOGUE_LANGUAGE_STEP;
}

template <size_t N>
void LoadSet(const TMessageKey (&set)[N], TLanguage language) {
    if (!IsConcrete(language)) return;
    for (TMessageKey key : set) g_pool[key] = CatalogueMessage(key, language);
}

}  // namespace

void LoadTreeMessages() { LoadSet(kTreeSet, TreeMessageLanguage); }

void LoadListMessages() { LoadSet(kListSet, ListMessageLanguage); }

const std::wstring& Msg(TMessageKey key) {
    static const std::wstring empty;
    if (key < 0 || key >= msgCount) return empty;
    return g_pool[key];
}

TLanguage LanguageFromLangId(LANGID id) {
    const unsigned primary = id & 0x3FF;
    const unsigned sublanguage = (id >> 10) & 0x3F;
    switch (primary) {
        case 0x04: return sublanguage == 0x02 ? lnChinese_Sim : lnChinese_Tra;
        case 0x07: return lnGerman;
        case 0x09: return lnEnglish;
        case 0x0A: return lnSpanish;
        case 0x0C: return lnFrench;
        case 0x10: return lnItalian;
        case 0x11: return lnJapanese;
        case 0x12: return lnKorean;
        case 0x13: return lnDutch;
        case 0x15: return lnPolish;
        case 0x16: return lnPortuguese;
        case 0x1B: return lnSlovak;
        case 0x1D: return lnSwedish;
        case 0x1F: return lnTurkish;
        case 0x24: return lnSlovenian;
        default: return lnEnglish;
    }
}

TLanguage ResolveLanguage(TLanguage language, LANGID systemLanguage) {
    return language == lnSysDefault ? LanguageFromLangId(systemLanguage) : language;
}

TLanguage ResolveTreeLanguage(TLanguage language) {
    return language == lnSysDefault ? LanguageFromLangId(GetUserDefaultLangID()) : language;
}

TLanguage ResolveListLanguage(TLanguage language) {
    return language == lnSysDefault ? LanguageFromLangId(GetSystemDefaultLangID()) : language;
}

bool ChangeTreeLanguage(TLanguage& ownLanguage, TLanguage value) {
    const TLanguage resolved = ResolveTreeLanguage(value);
    if (resolved == ownLanguage) return false;
    ownLanguage = resolved;
    TreeMessageLanguage = resolved;
    LoadTreeMessages();
    return true;
}

bool ChangeListLanguage(TLanguage& ownLanguage, TLanguage value) {
    const TLanguage resolved = ResolveListLanguage(value);
    if (resolved == ownLanguage) return false;
    ownLanguage = resolved;
    ListMessageLanguage = resolved;
    LoadListMessages();
    return true;
}

std::wstring CatalogueText(TCaptionKey key, TLanguage language) {
    if (!IsConcrete(language) || key < 0 || key >= capCount) return std::wstring();
    return LoadCatalogueString(LanguageBlock(language) + IDS_CATALOGUE_CAPTIONS + static_cast<UINT>(key));
}

std::wstring CatalogueMessage(TMessageKey key, TLanguage language) {
    if (!IsConcrete(language) || key < 0 || key >= msgCount) return std::wstring();
    return LoadCatalogueString(LanguageBlock(language) + static_cast<UINT>(key));
}

TCaptionKey DriveTypeCaption(UINT driveType) {
    if (driveType > DRIVE_RAMDISK) return capDriveUnknown;
    return static_cast<TCaptionKey>(capDriveUnknown + driveType);
}
