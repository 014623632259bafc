#include "explorer/FileOperationRules.h"

#include <cwctype>

#include "explorer/PathHelpers.h"

const std::array<const wchar_t*, 25> ViewerExtensions = {
    L".C",   L".CPP", L".DPK", L".DPR",  L".H",   L".HPP", L".BPK", L".BPR", L".INF",
    L".INI", L".PAS", L".PRG", L".TXT",  L".DOC", L".RTF", L".WRI", L".BMP", L".GIF",
    L".JPG", L".TIFF", L".PNG", L".WMF", L".ICO", L".HTML", L".HTM",
};

std::wstring FreeNewFolderPath(const std::wstring& folder, const std::wstring& base,
                               const std::function<bool(const std::wstring&)>& taken) {
    std::wstring path = JoinPath(folder, base);
    if (path.empty() || !taken(path)) return path;
    for (int n = 2;; ++n) {
        std::wstring candidate = path + L"(" + std::to_wstring(n) + L")";
        if (!taken(candidate)) return candidate;
    }
}

std::wstring ViewerProgramFor(const std::wstring& upperExtension, bool nt51) {
    for (size_t i = 0; i < ViewerExtensions.size(); ++i) {
        if (upperExtension != ViewerExtensions[i]) continue;
        if (i <= 12) return L"NotePad.exe";
        if (i <= 15) return L"Write.exe";
        if (i <= 22) return nt51 ? L"SYSTEM32\\MSPaint.exe" : L"PBrush.exe";
        return L"Explorer.exe";
    }
    return {};
}

std::wstring UpperExtension(const std::wstring& path) {
    std::wstring name = LastPathComponent(path);
    size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos) return {};
    std::wstring ext = name.substr(dot);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towupper(c));
    return ext;
}

std::wstring FolderPart(const std::wstring& path) {
    size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring PermanentDeleteQuestion(const std::wstring& caption) {
    return L"Are you sure you want to permanently delete file\r  \"" + caption + L"\"?";
}

std::vector<std::wstring> SplitPathList(const std::wstring& list) {
    std::vector<std::wstring> paths;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(L'\0', start);
        if (end == std::wstring::npos) end = list.size();
        if (end > start) paths.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

std::wstring QuotedArgument(const std::wstring& name) {
    return name.find(L' ') == std::wstring::npos ? name : L"\"" + name + L"\"";
}
