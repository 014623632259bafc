// The language catalogue: resolving the system default, the shared message pool and its two
// loaders, and the texts of every language as they come back from the string tables.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>

#include "explorer/Language.h"
#include "tests/common/GuiHelpers.h"

namespace {

const TLanguage kAllLanguages[] = {lnEnglish, lnChinese_Tra, lnChinese_Sim, lnDutch,      lnFrench,  lnGerman,
                                   lnItalian, lnJapanese,    lnPolish,      lnPortuguese, lnSlovenian, lnSlovak,
                                   lnSpanish, lnSwedish,     lnKorean,      lnTurkish};

const TMessageKey kTreeOwn[] = {msgDrive,          msgFolderPrefix,  msgFrom,           msgTo,
                                msgInvalidDirName, msgConfirmRename, msgCantAddDrives,  msgInvalidFolderChars,
                                msgNotFound,       msgFileOpFailed,  msgTreeSize,       msgAllSubFolders};
const TMessageKey kShared[] = {msgErrorPrefix,    msgFileWord, msgCantPrefix,    msgSpecifyDirectory,
                               msgInvalidDriveId, msgNoDisk,   msgAlreadyExists, msgNewFolder};
const TMessageKey kListOwn[] = {msgCancel,          msgBrowse,          msgItemReadOnly,      msgNoFileSelected,
                                msgSendToAnyFolder, msgEnterSendToPath, msgShortcutSaveFailed};

const wchar_t* const kEnglishMessages[msgCount] = {
    L"Drive ", L"Folder \"", L"ERROR - ", L" file ", L"From  : ", L"To     : ", L"ERROR - Can't ",
    L"Please specify a directory", L"Not a valid Drive ID", L"There is no disk in Drive or Drive is not ready",
    L"already exists !", L"Error - Invalid Directory Name", L"Do you want to rename the selected folder",
    L"Can't add drives", L"New Folder", L"Folder Name contains invalid characters", L"not found",
    L"File operation failed", L"TREE SIZE", L"and all its Sub-Folders ", L"Cancel", L"Browse", L"It's ReadOnly",
    L"No file(s) selected", L"Send to any folder", L"Please enter the send_to path",
    L"Error - PersistFile.Save failed"};

const wchar_t* const kItalianMessages[msgCount] = {
    L"Unit\x00E0 ", L"Cartella \"", L"ERRORE - ", L" file ", L"Da  : ", L"A     : ", L"ERRORE - Impossibile ",
    L"Specificare una cartella", L"Lettera di unit\x00E0 non valida",
    L"Nessun disco nell'unit\x00E0 o unit\x00E0 non pronta", L"gi\x00E0 esistente !",
    L"Errore - Nome cartella non valido", L"Vuoi rinominare la cartella selezionata",
    L"Impossibile aggiungere unit\x00E0", L"Nuova cartella",
    L"Il nome della cartella contiene un carattere non valido", L"non trovato", L"Operazione fallita",
    L"Capacit\x00E0", L"e tutte le sotto-cartelle ", L"Annulla", L"Esplora", L"E' in sola lettura",
    L"Nessun file selezionato", L"Invia alla cartella", L"Inserire il percorso di destinazione",
    L"Errore - PersistFile.Save fallito"};

const wchar_t* const kEnglishCaptions[capCount] = {
    L"Name", L"Size", L"Type", L"Modified", L"Attr",
    L"Name", L"Type", L"Disk Size", L"Free Space", L"Attr",
    L"Unknown", L"Not exist", L"Removable Disk", L"Fixed Disk", L"Network Disk", L"CD-ROM Disk", L"RAM Disk",
    L"&Open", L"&View", L"Se&nd To", L"Cu&t", L"&Copy", L"&Paste", L"&Rename", L"&Delete", L"&Properties",
    L"&New Folder...", L"Any Folder ...", L"Clipboard as Contents", L"Clipboard as FileName",
    L"DeskTop as ShortCut",
    L"&New Folder", L"&Rename Folder", L"&Delete Folder", L"Cu&t", L"&Copy", L"&Paste", L"Tree &Size",
    L"&Folder Contents", L"&Map Network Drive ...", L"Dis&Connect Network Drive", L"&Property"};

const wchar_t* const kItalianCaptions[capCount] = {
    L"Nome", L"Capacit\x00E0", L"Tipo", L"Modificato", L"Attributi",
    L"Nome", L"Tipo", L"Capacit\x00E0 disco", L"Disponibile", L"Attributi",
    L"Sconosciuto", L"Inesistente", L"Disco rimovibile", L"Disco locale", L"Disco di rete", L"Disco CD-ROM",
    L"Disco RAM",
    L"&Apri", L"&An&teprima", L"In&via a", L"Tagl&ia", L"&Copia", L"&Incolla", L"&Rin&omina", L"&Elimina",
    L"&Propriet\x00E0", L"&Nuova Cartella...", L"Cartella ...", L"Copia il contenuto negli appunti",
    L"Copia il nome negli appunti", L"Collegamento al Desktop",
    L"&Nuova Cartella", L"&Rinomina Cartella", L"&Elimina Cartella", L"Ta&glia", L"&Copia", L"&Incolla",
    L"&Dimensioni elenco", L"Co&ntenuto Cartella", L"Connetti &unit\x00E0 di rete...",
    L"Dis&connetti unit\x00E0 di rete", L"&Propriet\x00E0"};

void LoadTree(TLanguage language) {
    TreeMessageLanguage = language;
    LoadTreeMessages();
}

void LoadList(TLanguage language) {
    ListMessageLanguage = language;
    LoadListMessages();
}

void ExpectPool(const TMessageKey* keys, size_t count, TLanguage language, const char* what) {
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(Msg(keys[i]), CatalogueMessage(keys[i], language)) << what << ", message " << keys[i];
}

}  // namespace

TEST(LanguageResolution, PrimaryLanguagesMapByTable) {
    struct Case {
        WORD primary;
        TLanguage expected;
    };
    const Case cases[] = {
        {0x07, lnGerman},   {0x09, lnEnglish},  {0x0A, lnSpanish},  {0x0C, lnFrench},     {0x10, lnItalian},
        {0x11, lnJapanese}, {0x12, lnKorean},   {0x13, lnDutch},    {0x15, lnPolish},     {0x16, lnPortuguese},
        {0x1B, lnSlovak},   {0x1D, lnSwedish},  {0x1F, lnTurkish},  {0x24, lnSlovenian},
        // Languages without texts of their own: Russian, Greek, Czech, Hungarian, none at all.
        {0x19, lnEnglish},  {0x08, lnEnglish},  {0x05, lnEnglish},  {0x0E, lnEnglish},    {0x00, lnEnglish},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageFromLangId(MAKELANGID(c.primary, SUBLANG_DEFAULT)), c.expected) << "primary " << c.primary;
        // The sublanguage does not matter outside Chinese.
        EXPECT_EQ(LanguageFromLangId(MAKELANGID(c.primary, 0x02)), c.expected) << "primary " << c.primary;
    }
}

TEST(LanguageResolution, ChineseIsSimplifiedOnlyForSublanguageTwo) {
    struct Case {
        WORD sublanguage;
        TLanguage expected;
    };
    const Case cases[] = {
        {0x01, lnChinese_Tra},  // Taiwan
        {0x02, lnChinese_Sim},  // PRC
        {0x03, lnChinese_Tra},  // Hong Kong
        {0x04, lnChinese_Tra},  // Singapore
        {0x05, lnChinese_Tra},  // Macao
        {0x00, lnChinese_Tra},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromLangId(MAKELANGID(LANG_CHINESE, c.sublanguage)), c.expected)
            << "sublanguage " << c.sublanguage;
}

TEST(LanguageResolution, OnlySysDefaultIsResolved) {
    EXPECT_EQ(ResolveLanguage(lnSysDefault, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), lnGerman);
    EXPECT_EQ(ResolveLanguage(lnSysDefault, MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT)), lnEnglish);
    EXPECT_EQ(ResolveLanguage(lnKorean, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), lnKorean);
    // The tree follows the user's language, the list the system's.
    EXPECT_EQ(ResolveTreeLanguage(lnSysDefault), LanguageFromLangId(GetUserDefaultLangID()));
    EXPECT_EQ(ResolveListLanguage(lnSysDefault), LanguageFromLangId(GetSystemDefaultLangID()));
    EXPECT_EQ(ResolveTreeLanguage(lnTurkish), lnTurkish);
    EXPECT_EQ(ResolveListLanguage(lnSlovak), lnSlovak);
}

TEST(LanguageCatalogue, EnglishAndItalianMessagesAreExact) {
    for (int k = 0; k < msgCount; ++k) {
        EXPECT_EQ(CatalogueMessage(static_cast<TMessageKey>(k), lnEnglish), kEnglishMessages[k]) << "message " << k;
        EXPECT_EQ(CatalogueMessage(static_cast<TMessageKey>(k), lnItalian), kItalianMessages[k]) << "message " << k;
    }
}

TEST(LanguageCatalogue, EnglishAndItalianCaptionsAreExact) {
    for (int k = 0; k < capCount; ++k) {
        EXPECT_EQ(CatalogueText(static_cast<TCaptionKey>(k), lnEnglish), kEnglishCaptions[k]) << "caption " << k;
        EXPECT_EQ(CatalogueText(static_cast<TCaptionKey>(k), lnItalian), kItalianCaptions[k]) << "caption " << k;
    }
}

// The string tables hold UTF-16, so texts outside every ANSI code page come back exactly.
TEST(LanguageCatalogue, TextsComeBackAsExactUnicode) {
    struct Case {
        TLanguage language;
        TMessageKey key;
        const wchar_t* expected;
    };
    const Case messages[] = {
        {lnChinese_Tra, msgNewFolder, L"\x65B0\x8CC7\x6599\x593E"},
        {lnChinese_Tra, msgFolderPrefix, L"\x8CC7\x6599\x593E \""},
        {lnChinese_Sim, msgNewFolder, L"\x65B0\x5EFA\x6587\x4EF6\x5939"},
        {lnJapanese, msgNewFolder, L"\x65B0\x3057\x3044\x30D5\x30A9\x30EB\x30C0\x30FC"},
        {lnJapanese, msgNoDisk,
         L"\x30C9\x30E9\x30A4\x30D6\x306B\x30C7\x30A3\x30B9\x30AF\x304C\x306A\x3044\x304B\x3001\x30C9\x30E9"
         L"\x30A4\x30D6\x306E\x6E96\x5099\x304C\x3067\x304D\x3066\x3044\x307E\x305B\x3093"},
        {lnKorean, msgNewFolder, L"\xC0C8 \xD3F4\xB354"},
        {lnPolish, msgErrorPrefix, L"B\x0141\x0104" L"D - "},
        {lnTurkish, msgCancel, L"\x0130ptal"},
    };
    for (const Case& c : messages) {
        EXPECT_EQ(CatalogueMessage(c.key, c.language), c.expected) << "language " << int(c.language);
        if (c.key != msgCancel) {
            LoadTree(c.language);
            EXPECT_EQ(Msg(c.key), c.expected) << "pool, language " << int(c.language);
        }
    }
    LoadList(lnTurkish);
    EXPECT_EQ(Msg(msgCancel), L"\x0130ptal");
    EXPECT_EQ(CatalogueText(capDriveRemovable, lnTurkish), L"\x00C7\x0131kar\x0131labilir Disk");
    EXPECT_EQ(CatalogueText(capColSize, lnGerman), L"Gr\x00F6\x00DF" L"e");
}

TEST(LanguageCatalogue, NoTextsOutsideTheSixteenLanguages) {
    for (int value : {0, 17, 255}) {
        const TLanguage language = static_cast<TLanguage>(value);
        EXPECT_EQ(CatalogueMessage(msgNewFolder, language), L"") << value;
        EXPECT_EQ(CatalogueText(capColName, language), L"") << value;
    }
}

TEST(LanguageCatalogue, EveryLanguageHasEveryText) {
    for (TLanguage language : kAllLanguages) {
        for (int k = 0; k < msgCount; ++k)
            EXPECT_FALSE(CatalogueMessage(static_cast<TMessageKey>(k), language).empty())
                << "language " << int(language) << ", message " << k;
        for (int k = 0; k < capCount; ++k)
            EXPECT_FALSE(CatalogueText(static_cast<TCaptionKey>(k), language).empty())
                << "language " << int(language) << ", caption " << k;
    }
}

// Callers join messages to paths and other messages, so the spaces and quotes at either end of
// each English text are kept in every language; captions have none at their ends.
TEST(LanguageCatalogue, EveryLanguageKeepsTheJoiningSpacesAndQuotes) {
    auto startsWithSpace = [](const std::wstring& s) { return !s.empty() && s.front() == L' '; };
    auto endsWithSpace = [](const std::wstring& s) { return !s.empty() && s.back() == L' '; };
    for (TLanguage language : kAllLanguages) {
        for (int k = 0; k < msgCount; ++k) {
            const std::wstring english = kEnglishMessages[k];
            const std::wstring text = CatalogueMessage(static_cast<TMessageKey>(k), language);
            EXPECT_EQ(startsWithSpace(text), startsWithSpace(english)) << "language " << int(language) << ", " << k;
            EXPECT_EQ(endsWithSpace(text), endsWithSpace(english)) << "language " << int(language) << ", " << k;
        }
        const std::wstring folder = CatalogueMessage(msgFolderPrefix, language);
        ASSERT_GE(folder.size(), 3u);
        EXPECT_EQ(folder.substr(folder.size() - 2), L" \"") << "language " << int(language);
        for (TMessageKey key : {msgFrom, msgTo}) {
            const std::wstring line = CatalogueMessage(key, language);
            ASSERT_GE(line.size(), 3u);
            EXPECT_EQ(line.substr(line.size() - 2), L": ") << "language " << int(language);
        }
        for (int k = 0; k < capCount; ++k) {
            const std::wstring caption = CatalogueText(static_cast<TCaptionKey>(k), language);
            EXPECT_FALSE(startsWithSpace(caption) || endsWithSpace(caption)) << "language " << int(language) << ", " << k;
        }
    }
}

// Every entry of both context menus has an accelerator marker in every language.
TEST(LanguageCatalogue, MenuCaptionsCarryAnAccelerator) {
    std::vector<TCaptionKey> keys;
    for (int k = capListOpen; k <= capListNewFolder; ++k) keys.push_back(static_cast<TCaptionKey>(k));
    for (int k = capTreeNewFolder; k <= capTreeProperty; ++k) keys.push_back(static_cast<TCaptionKey>(k));
    for (TLanguage language : kAllLanguages)
        for (TCaptionKey key : keys)
            EXPECT_NE(CatalogueText(key, language).find(L'&'), std::wstring::npos)
                << "language " << int(language) << ", caption " << key;
}

TEST(LanguageCatalogue, DriveTypesMapToTheirCaptions) {
    EXPECT_EQ(DriveTypeCaption(DRIVE_UNKNOWN), capDriveUnknown);
    EXPECT_EQ(DriveTypeCaption(DRIVE_NO_ROOT_DIR), capDriveNoRoot);
    EXPECT_EQ(DriveTypeCaption(DRIVE_REMOVABLE), capDriveRemovable);
    EXPECT_EQ(DriveTypeCaption(DRIVE_FIXED), capDriveFixed);
    EXPECT_EQ(DriveTypeCaption(DRIVE_REMOTE), capDriveRemote);
    EXPECT_EQ(DriveTypeCaption(DRIVE_CDROM), capDriveCdRom);
    EXPECT_EQ(DriveTypeCaption(DRIVE_RAMDISK), capDriveRamDisk);
    EXPECT_EQ(DriveTypeCaption(7), capDriveUnknown);
    EXPECT_EQ(CatalogueText(DriveTypeCaption(DRIVE_CDROM), lnItalian), L"Disco CD-ROM");
}

TEST(LanguageLoaders, FillOnlyTheirOwnSet) {
    LoadTree(lnEnglish);
    LoadList(lnEnglish);
    LoadTree(lnItalian);
    ExpectPool(kTreeOwn, std::size(kTreeOwn), lnItalian, "tree own");
    ExpectPool(kShared, std::size(kShared), lnItalian, "shared");
    ExpectPool(kListOwn, std::size(kListOwn), lnEnglish, "list own, untouched by the tree");
    EXPECT_EQ(Msg(msgNewFolder), L"Nuova cartella");
    EXPECT_EQ(Msg(msgCancel), L"Cancel");

    LoadList(lnGerman);
    ExpectPool(kListOwn, std::size(kListOwn), lnGerman, "list own");
    ExpectPool(kShared, std::size(kShared), lnGerman, "shared");
    ExpectPool(kTreeOwn, std::size(kTreeOwn), lnItalian, "tree own, untouched by the list");
}

TEST(LanguageLoaders, SysDefaultAndValuesAboveSixteenLoadNothing) {
    LoadTree(lnItalian);
    LoadList(lnItalian);
    for (int value : {0, 17, 200}) {
        LoadTree(static_cast<TLanguage>(value));
        LoadList(static_cast<TLanguage>(value));
        for (int k = 0; k < msgCount; ++k)
            EXPECT_EQ(Msg(static_cast<TMessageKey>(k)), kItalianMessages[k]) << "value " << value << ", " << k;
    }
    EXPECT_EQ(Msg(msgCount), L"");
}

TEST(LanguageLoaders, SharedMessagesFollowTheLoaderThatRanLast) {
    TLanguage tree = lnEnglish, list = lnEnglish;
    ASSERT_TRUE(ChangeTreeLanguage(tree, lnGerman));
    ASSERT_TRUE(ChangeListLanguage(list, lnItalian));
    EXPECT_EQ(TreeMessageLanguage, lnGerman);
    EXPECT_EQ(ListMessageLanguage, lnItalian);
    ExpectPool(kShared, std::size(kShared), lnItalian, "shared");
    ExpectPool(kTreeOwn, std::size(kTreeOwn), lnGerman, "tree own");
    ExpectPool(kListOwn, std::size(kListOwn), lnItalian, "list own");
    EXPECT_EQ(Msg(msgNewFolder), L"Nuova cartella");
    EXPECT_NE(Msg(msgDrive), L"Unit\x00E0 ");
}

TEST(LanguageChange, SameLanguageTwiceDoesNothing) {
    TLanguage tree = lnEnglish;
    ASSERT_TRUE(ChangeTreeLanguage(tree, lnGerman));
    // Another class's language reaches the pool; a repeated write must not reload.
    LoadTree(lnItalian);
    EXPECT_FALSE(ChangeTreeLanguage(tree, lnGerman));
    EXPECT_EQ(tree, lnGerman);
    EXPECT_EQ(TreeMessageLanguage, lnItalian);
    EXPECT_EQ(Msg(msgDrive), L"Unit\x00E0 ");

    TLanguage list = lnEnglish;
    ASSERT_TRUE(ChangeListLanguage(list, lnSpanish));
    LoadList(lnEnglish);
    EXPECT_FALSE(ChangeListLanguage(list, lnSpanish));
    EXPECT_EQ(Msg(msgCancel), L"Cancel");
}

// The comparison is with the instance's own language, so a second instance reloads the set
// even when the class's byte already holds that language.
TEST(LanguageChange, EachInstanceComparesWithItsOwnLanguage) {
    TLanguage first = lnEnglish, second = lnEnglish;
    ASSERT_TRUE(ChangeListLanguage(first, lnItalian));
    LoadList(lnEnglish);
    ListMessageLanguage = lnItalian;
    EXPECT_TRUE(ChangeListLanguage(second, lnItalian));
    EXPECT_EQ(Msg(msgCancel), L"Annulla");
}

TEST(LanguageChange, SysDefaultIsStoredResolved) {
    TLanguage tree = lnSysDefault, list = lnSysDefault;
    EXPECT_TRUE(ChangeTreeLanguage(tree, lnSysDefault));
    EXPECT_TRUE(ChangeListLanguage(list, lnSysDefault));
    EXPECT_EQ(tree, LanguageFromLangId(GetUserDefaultLangID()));
    EXPECT_EQ(list, LanguageFromLangId(GetSystemDefaultLangID()));
    EXPECT_EQ(TreeMessageLanguage, tree);
    EXPECT_EQ(ListMessageLanguage, list);
    EXPECT_FALSE(Msg(msgDrive).empty());
    EXPECT_FALSE(Msg(msgCancel).empty());
    // Writing lnSysDefault again resolves to the same language and changes nothing.
    EXPECT_FALSE(ChangeTreeLanguage(tree, lnSysDefault));
}

// A sample of every language's captions in a real list view, read back from the control and
// saved as a picture, so the CJK and accented texts can be seen as a user sees them.
TEST(LanguageCatalogue, CaptionsShowInAListView) {
    const TCaptionKey columns[] = {capColName, capColSize, capDriveFixed, capDriveCdRom, capListOpen,
                                   capSendClipboardContents, capTreeMapNetworkDrive};
    HWND form = CreateWindowExW(0, L"STATIC", L"Catalogue", WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 20, 1180, 380,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(form);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 1180, 380, form,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(list);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    const int widths[] = {90, 80, 150, 160, 110, 280, 310};
    for (int c = 0; c < static_cast<int>(std::size(columns)); ++c) {
        std::wstring title = CatalogueText(columns[c], lnEnglish);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = widths[c];
        col.pszText = title.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&col));
    }
    int row = 0;
    for (TLanguage language : kAllLanguages) {
        for (int c = 0; c < static_cast<int>(std::size(columns)); ++c) {
            std::wstring text = CatalogueText(columns[c], language);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.iSubItem = c;
            item.pszText = text.data();
            SendMessageW(list, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        }
        ++row;
    }
    testing_support::PumpFor(200);
    row = 0;
    for (TLanguage language : kAllLanguages) {
        for (int c = 0; c < static_cast<int>(std::size(columns)); ++c) {
            wchar_t buffer[256] = {};
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = buffer;
            item.cchTextMax = 256;
            SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(std::wstring(buffer), CatalogueText(columns[c], language)) << "row " << row << ", column " << c;
        }
        ++row;
    }
    EXPECT_FALSE(testing_support::SaveScreenshot(form, L"catalogue-captions").empty());
    DestroyWindow(form);
}
