#include "explorer/ShellInfoRules.h"

namespace {

// Files whose icon is in the file or found through it.
const wchar_t* const kOwnIconExtensions[] = {L".exe", L".ico", L".cur", L".ani", L".lnk", L".url",
                                             L".scr", L".cpl", L".dll", L".icl", L".msc"};

}  // namespace

std::wstring ExtensionOf(const std::wstring& name) {
    size_t dot = name.rfind(L'.');
    size_t slash = name.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
    return name.substr(dot);
}

TIconSource IconSourceOf(const std::wstring& name, DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        // The shell marks a folder customised through desktop.ini with one of these.
        return attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM) ? TIconSource::EntryItself
                                                                               : TIconSource::PlainFolder;
    }
    std::wstring ext = ExtensionOf(name);
    for (const wchar_t* own : kOwnIconExtensions)
        if (CompareStringOrdinal(ext.c_str(), -1, own, -1, TRUE) == CSTR_EQUAL) return TIconSource::EntryItself;
    return TIconSource::Extension;
}
