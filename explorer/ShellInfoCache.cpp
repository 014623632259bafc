#include "explorer/ShellInfoCache.h"

#include <shellapi.h>

#include "explorer/ShellInfoRules.h"

TShellInfoCache& ShellInfo() {
    static TShellInfoCache cache;
    return cache;
}

TShellInfoCache::Kind& TShellInfoCache::KindOf(const std::wstring& name, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return plainFolder_;
    return extensions_[ExtensionOf(name)];
}

int TShellInfoCache::KindIcon(const std::wstring& name, DWORD attributes) {
    Kind& kind = KindOf(name, attributes);
    if (kind.icon < 0) {
        SHFILEINFOW sfi{};
        DWORD asked = attributes & FILE_ATTRIBUTE_DIRECTORY ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        SHGetFileInfoW(name.c_str(), asked, &sfi, sizeof(sfi),
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        kind.icon = sfi.iIcon;
    }
    return kind.icon;
}

int TShellInfoCache::PlainFolderOpenIcon(const std::wstring& plainFolderPath) {
    // Asked by attributes, Wine gives the closed picture for the open one.
    if (plainFolderOpenIcon_ < 0) {
        ++pathQuestions_;
        SHFILEINFOW sfi{};
        SHGetFileInfoW(plainFolderPath.c_str(), 0, &sfi, sizeof(sfi),
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
        plainFolderOpenIcon_ = sfi.iIcon;
    }
    return plainFolderOpenIcon_;
}

bool TShellInfoCache::KnowsKindTypeName(const std::wstring& name, DWORD attributes) const {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return plainFolder_.typeKnown;
    auto it = extensions_.find(ExtensionOf(name));
    return it != extensions_.end() && it->second.typeKnown;
}

std::wstring TShellInfoCache::KindTypeName(const std::wstring& path, const std::wstring& name, DWORD attributes) {
    if (!KnowsKindTypeName(name, attributes)) {
        Answer own = AskByPath(path, name, attributes);
        if (!KnowsKindTypeName(name, attributes)) return own.typeName;
    }
    return KindOf(name, attributes).typeName;
}

TShellInfoCache::Answer TShellInfoCache::AskByPath(const std::wstring& path, const std::wstring& name,
                                                   DWORD attributes) {
    ++pathQuestions_;
    SHFILEINFOW sfi{};
    bool answered = SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi), SHGFI_SYSICONINDEX | SHGFI_TYPENAME) != 0;
    Answer answer{sfi.iIcon, sfi.szTypeName};
    // A customised folder's type may be its own; only plain folders speak for all.
    bool speaksForKind = !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
                         IconSourceOf(name, attributes) == TIconSource::PlainFolder;
    if (answered && speaksForKind) {
        Kind& kind = KindOf(name, attributes);
        if (!kind.typeKnown) {
            kind.typeName = answer.typeName;
            kind.typeKnown = true;
        }
    }
    return answer;
}

int TShellInfoCache::SmallIconByPath(const std::wstring& path, bool open) {
    ++pathQuestions_;
    SHFILEINFOW sfi{};
    SHGetFileInfoW(path.c_str(), 0, &sfi, sizeof(sfi),
                   SHGFI_SYSICONINDEX | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0));
    return sfi.iIcon;
}

void TShellInfoCache::Clear() {
    extensions_.clear();
    plainFolder_ = Kind{};
    plainFolderOpenIcon_ = -1;
}
