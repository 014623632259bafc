#include "explorer/ShellInfoRules.h"

#include <iterator>

namespace {

// Files whose icon is in the file or found through it.
const wchar_t* const kOwnIconExtensions[] = {L".exe", L".ico", L".cur", L".ani", L".lnk", L".url",
                                             L".scr", L".cpl", L".dll", L".icl", L".msc"};
const wchar_t* const kPictureInsideExtensions[] = {L".exe", L".ico", L".cur", L".ani",
                                                   L".scr", L".cpl", L".dll", L".icl"};

bool HasExtensionOf(const std::wstring& name, const wchar_t* const* first, const wchar_t* const* last) {
    std::wstring ext = ExtensionOf(name);
    for (const wchar_t* const* own = first; own != last; ++own)
        if (CompareStringOrdinal(ext.c_str(), -1, *own, -1, TRUE) == CSTR_EQUAL) return true;
    return false;
}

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
    return HasExtensionOf(name, std::begin(kOwnIconExtensions), std::end(kOwnIconExtensions)) ? TIconSource::EntryItself
                                                                                              : TIconSource::Extension;
}

bool PictureInsideFile(const std::wstring& name) {
    return HasExtensionOf(name, std::begin(kPictureInsideExtensions), std::end(kPictureInsideExtensions));
}
