// HKEY_CURRENT_USER of this process redirected to a key of its own, so a test sees the file
// lists' registry rule from the start and leaves the prefix's registry alone.
#pragma once
#include <windows.h>

#include <string>

namespace testing_support {

class PrivateUserRegistry {
public:
    PrivateUserRegistry();
    ~PrivateUserRegistry();
    PrivateUserRegistry(const PrivateUserRegistry&) = delete;
    PrivateUserRegistry& operator=(const PrivateUserRegistry&) = delete;

    bool Ok() const { return ok_; }
    // The file lists' "ParentImgIdx" value.
    bool Read(DWORD& value) const;
    void Write(DWORD value) const;
    // Points one of the user's shell folders ("Desktop", "SendTo") at a folder, in both keys
    // the shell reads them from.
    bool SetShellFolder(const std::wstring& name, const std::wstring& folder) const;

private:
    std::wstring key_;
    HKEY hkey_ = nullptr;
    bool ok_ = false;
};

}  // namespace testing_support
