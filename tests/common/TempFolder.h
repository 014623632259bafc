// A folder of its own for one test, removed with everything in it afterwards.
#pragma once
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Full path without a trailing backslash.
    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const std::wstring& relative) const { return path_ + L"\\" + relative; }

    // Creates a file (and its folders) with the given bytes; returns its full path.
    std::wstring WriteFile(const std::wstring& relative, const std::string& content = "") const;
    std::wstring MakeFolder(const std::wstring& relative) const;

private:
    std::wstring path_;
};

bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
std::string ReadFileBytes(const std::wstring& path);
// Removes a folder tree; used for clean-up only.
void RemoveTree(const std::wstring& path);

}  // namespace testing_support
