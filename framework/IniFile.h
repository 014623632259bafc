// Read access to a Windows profile (.ini) file.
#pragma once
#include <string>

namespace fw {

class TIniFile {
public:
    explicit TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {}
    const std::wstring& FileName() const { return fileName_; }
    // The value of key in section, or `fallback` when the file, the section or the key is missing.
    std::wstring ReadString(const std::wstring& section, const std::wstring& key, const std::wstring& fallback) const;

private:
    std::wstring fileName_;
};

}  // namespace fw
