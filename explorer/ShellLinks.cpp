#include "explorer/ShellLinks.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "explorer/PathHelpers.h"

namespace {

// The COM interface pointer released on every way out.
template <typename T>
class TComPtr {
public:
    TComPtr() = default;
    ~TComPtr() {
        if (p_) p_->Release();
    }
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// COM for the calling thread when nobody has set it up yet.
class TComScope {
public:
    TComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~TComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }

private:
    HRESULT hr_;
};

bool LoadLink(const std::wstring& path, TComPtr<IShellLinkW>& link) {
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Out()))))
        return false;
    TComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out())))) return false;
    return SUCCEEDED(file->Load(path.c_str(), STGM_READ));
}

// The target as the link's item list names it. Some shells keep the path text of a link in
// the ANSI code page only, which loses other characters; the item list keeps the real name.
std::wstring TargetOf(IShellLinkW* link, DWORD flags) {
    PIDLIST_ABSOLUTE items = nullptr;
    if (SUCCEEDED(link->GetIDList(&items)) && items) {
        wchar_t path[MAX_PATH] = L"";
        BOOL ok = SHGetPathFromIDListW(items, path);
        CoTaskMemFree(items);
        if (ok && path[0]) return path;
    }
    wchar_t path[MAX_PATH] = L"";
    if (FAILED(link->GetPath(path, MAX_PATH, nullptr, flags))) return {};
    return path;
}

}  // namespace

std::wstring ResolveShortcut(const std::wstring& shortcutPath, HWND owner) {
    TComScope com;
    TComPtr<IShellLinkW> link;
    if (!LoadLink(shortcutPath, link)) return {};
    if (FAILED(link->Resolve(owner, SLR_ANY_MATCH))) return {};
    return TargetOf(link.operator->(), 0);
}

TShellLinkInfo ReadShortcut(const std::wstring& shortcutPath) {
    TComScope com;
    TShellLinkInfo info;
    TComPtr<IShellLinkW> link;
    if (!LoadLink(shortcutPath, link)) return info;
    info.target = TargetOf(link.operator->(), SLGP_RAWPATH);
    wchar_t buffer[MAX_PATH * 2] = L"";
    if (SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH))) info.workingDirectory = buffer;
    buffer[0] = L'\0';
    if (SUCCEEDED(link->GetDescription(buffer, MAX_PATH * 2))) info.description = buffer;
    return info;
}

bool SaveShortcut(const std::wstring& shortcutPath, const std::wstring& target, const std::wstring& workingDirectory,
                  const std::wstring& description) {
    TComScope com;
    TComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Out()))))
        return false;
    if (FAILED(link->SetPath(target.c_str()))) return false;
    if (FAILED(link->SetWorkingDirectory(workingDirectory.c_str()))) return false;
    link->SetDescription(description.c_str());
    TComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out())))) return false;
    return SUCCEEDED(file->Save(shortcutPath.c_str(), FALSE));
}

std::wstring DesktopShortcutPath(const std::wstring& desktopFolder, const std::wstring& target) {
    return AddBackslash(desktopFolder) + NameWithoutExt(target) + L".lnk";
}

std::wstring DesktopShortcutPath(const std::wstring& desktopFolder, const std::wstring& target,
                                 const std::function<bool(const std::wstring&)>& taken) {
    std::wstring link = DesktopShortcutPath(desktopFolder, target);
    auto same = [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                    TRUE) == CSTR_EQUAL;
    };
    if (!same(link, target)) return link;
    const std::wstring stem = AddBackslash(desktopFolder) + NameWithoutExt(target);
    for (int n = 2;; ++n) {
        std::wstring candidate = stem + L" (" + std::to_wstring(n) + L").lnk";
        if (!same(candidate, target) && !taken(candidate)) return candidate;
    }
}
