// The pure rules behind the Send To targets and the context menu's enabling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/SendToRules.h"

TEST(SendToRules, WhatTheContentsOfAFileBecome) {
    const struct {
        const wchar_t* extension;
        TContentsKind kind;
        bool view, contents;
    } cases[] = {
        {L".TXT", TContentsKind::Text, true, true},      {L".RTF", TContentsKind::Text, true, true},
        {L".INI", TContentsKind::Text, true, true},      {L".BMP", TContentsKind::Bitmap, true, true},
        {L".WMF", TContentsKind::Metafile, true, true},  {L".PNG", TContentsKind::Picture, true, true},
        {L".JPG", TContentsKind::Picture, true, true},   {L".ICO", TContentsKind::Picture, true, true},
        {L".TIFF", TContentsKind::Picture, true, true},  {L".HTM", TContentsKind::Text, true, false},
        {L".HTML", TContentsKind::Text, true, false},    {L".ZIP", TContentsKind::Text, false, false},
        {L".JPEG", TContentsKind::Text, false, false},   {L"", TContentsKind::Text, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "extension " << std::string(c.extension, c.extension + wcslen(c.extension)));
        EXPECT_EQ(ContentsKindOf(c.extension), c.kind);
        EXPECT_EQ(OffersView(c.extension), c.view);
        EXPECT_EQ(OffersClipboardContents(c.extension), c.contents);
    }
}

TEST(SendToRules, FileNamesOneToALineWithoutATrailingBreak) {
    EXPECT_EQ(FileNameLines({}), L"");
    EXPECT_EQ(FileNameLines({L"C:\\a.txt"}), L"C:\\a.txt");
    EXPECT_EQ(FileNameLines({L"C:\\a.txt", L"C:\\b c\\\u4e2d.doc", L"D:\\x"}),
              L"C:\\a.txt\r\nC:\\b c\\\u4e2d.doc\r\nD:\\x");
}

TEST(SendToRules, NumberOfASendToEntry) {
    const struct {
        const wchar_t* name;
        int number;
    } cases[] = {
        {L"Send_To0", 0},   {L"Send_To3", 3},       {L"Send_To34", 34},  {L"Send_To99", 99},
        {L"Send_To100", 100}, {L"Send_To", -1},     {L"Send_Tox", -1},   {L"Send_To1x", -1},
        {L"ItemOpen", -1},  {L"send_to1", -1},      {L"", -1},           {L"Send_To99999999", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(SendToNumber(c.name), c.number) << std::wstring(c.name).size();
    for (int n : {0, 4, 95, 96, 150}) EXPECT_EQ(SendToNumber(SendToName(n)), n);
}

TEST(SendToRules, PlaceableMetafileHeaderIsSkipped) {
    std::string placeable("\xD7\xCD\xC6\x9A", 4);
    placeable.resize(40, '\0');
    EXPECT_EQ(MetafileRecordsOffset(placeable), 22u);
    std::string plain("\x01\x00\x09\x00", 4);
    plain.resize(40, '\0');
    EXPECT_EQ(MetafileRecordsOffset(plain), 0u);
    EXPECT_EQ(MetafileRecordsOffset(std::string("\xD7\xCD\xC6\x9A", 4)), 0u);
}
