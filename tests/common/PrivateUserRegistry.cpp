#include "tests/common/PrivateUserRegistry.h"

namespace testing_support {

namespace {
const wchar_t* const kListKey = L"Software\\Morvath\\FxFileExplorer";
const wchar_t* const kParentImageValue = L"ParentImgIdx";
}  // namespace

PrivateUserRegistry::PrivateUserRegistry() {
    key_ = L"Software\\TarvoTests\\FileList" + std::to_wstring(GetCurrentProcessId());
    RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey_, nullptr);
    ok_ = hkey_ && RegOverridePredefKey(HKEY_CURRENT_USER, hkey_) == ERROR_SUCCESS;
}

PrivateUserRegistry::~PrivateUserRegistry() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (hkey_) RegCloseKey(hkey_);
    RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str());
}

bool PrivateUserRegistry::Read(DWORD& value) const {
    DWORD size = sizeof(value);
    return RegGetValueW(HKEY_CURRENT_USER, kListKey, kParentImageValue, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
           ERROR_SUCCESS;
}

void PrivateUserRegistry::Write(DWORD value) const {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kListKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, kParentImageValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
}

bool PrivateUserRegistry::SetShellFolder(const std::wstring& name, const std::wstring& folder) const {
    bool ok = true;
    for (const wchar_t* keyName : {L"Shell Folders", L"User Shell Folders"}) {
        const std::wstring path = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\") + keyName;
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return false;
        ok = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                            static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS && ok;
        RegCloseKey(key);
    }
    return ok;
}

}  // namespace testing_support
