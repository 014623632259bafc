// The search window's content test on real files: the file is read in blocks, never whole,
// and its 8-bit text compared without regard to case by the locale's rules.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "commander/ContentMatcher.h"

// Lower-case of each byte of the ANSI code page by the user's locale; bytes that are not a
// character of their own (lead bytes of double-byte code pages) stay as they are.
TByteFold LocaleLowerCaseFold();

// The search text in the ANSI code page, or nothing when it has characters the code page lacks
// (no 8-bit text can contain it then).
std::optional<std::string> AnsiSearchText(const std::wstring& text);

enum class TContentResult { crContains, crMissing, crUnreadable, crStopped };

// Reads the file through the matcher. `keepGoing` is asked after each block and stops the
// reading when it answers false (a cancelled search).
TContentResult FileContainsText(const std::wstring& path, TContentMatcher& matcher,
                                const std::function<bool()>& keepGoing);
