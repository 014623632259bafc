// The rules of the update check that need no window and no network: version comparison,
// address splitting, the file name a download is saved under.
#pragma once
#include <optional>
#include <string>

enum class TVersionFormat { vfStandard, vfString, vfNumber };

// True when `available` is newer than `inUse`:
// vfStandard walks the dot-separated numbers of the version in use (a part that is not a number,
// or missing from the available version, counts as 0); vfString compares the texts ordinally;
// vfNumber compares them as decimal numbers and is false when either is not one.
bool IsNewerVersion(const std::wstring& inUse, const std::wstring& available, TVersionFormat format);

struct TUrlParts {
    std::wstring Host;
    std::wstring Path;
    bool operator==(const TUrlParts&) const = default;
};

// Host and path of an address: an "http://" in front (any letter case) is dropped, the host
// runs to the first "/", the path starts there. Without a "/" the host is empty.
TUrlParts SplitUrlParts(const std::wstring& url);

// The update page address as stored: "http://" is put in front when it does not start so.
std::wstring WithHttpScheme(const std::wstring& url);

// The last component of a name that may carry folders, drive letters or either slash;
// empty for names that are no file (".", "..", a trailing slash, a device such as "CON").
std::wstring BareFileName(const std::wstring& name);

// A Content-Length header as a byte count: decimal digits only, at most 2^31 - 1.
std::optional<int> ParseContentLength(const std::wstring& text);
