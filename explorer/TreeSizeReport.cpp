#include "explorer/TreeSizeReport.h"

#include <windows.h>

#include <vector>

#include "explorer/NumberFormat.h"
#include "explorer/PathHelpers.h"

namespace {

// Paths past MAX_PATH are listed through the extended-length form.
std::wstring ListingPath(const std::wstring& path) {
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

}  // namespace

double FolderSize(const std::wstring& path) {
    if (path.empty()) return 0;
    double total = 0;
    // A list of folders still to read instead of recursion: a deep tree cannot exhaust the stack.
    std::vector<std::wstring> pending{AddBackslash(path)};
    while (!pending.empty()) {
        std::wstring dir = std::move(pending.back());
        pending.pop_back();
        WIN32_FIND_DATAW fd;
        HANDLE find = FindFirstFileW(ListingPath(dir + L"*.*").c_str(), &fd);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0) continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    pending.push_back(dir + fd.cFileName + L"\\");
            } else {
                total += static_cast<double>((static_cast<unsigned long long>(fd.nFileSizeHigh) << 32) |
                                             fd.nFileSizeLow);
            }
        } while (FindNextFileW(find, &fd));
        FindClose(find);
    }
    return total;
}

std::wstring TreeSizeHeading(int level, const std::wstring& path, const std::wstring& drivePrefix,
                             const std::wstring& folderPrefix) {
    if (level == 1) return drivePrefix + path;
    if (level >= 2) return folderPrefix + LastPathComponent(path) + L"\"";
    return {};
}

std::wstring TreeSizeReportText(double size, const std::wstring& heading, const std::wstring& treeSizeTitle,
                                const std::wstring& allSubFolders, const std::wstring& thousandSeparator,
                                const std::wstring& decimalSeparator) {
    std::wstring bytes = FormatGroupedNumber(size, 0, thousandSeparator, decimalSeparator) + L" Bytes";
    double kb = (size > 0 && size < 1024) ? 1 : size / 1024;
    std::wstring shortText = kb > 99999
                                 ? FormatGroupedNumber(kb / 1024, 2, thousandSeparator, decimalSeparator) + L" MB"
                                 : FormatGroupedNumber(kb, 2, thousandSeparator, decimalSeparator) + L" KB";
    return L"===== " + treeSizeTitle + L" =====\r\r" + heading + L"\r" + allSubFolders + L"\r =  " + bytes +
           L"\r     (i.e. " + shortText + L" )";
}
