// File-name masks as the search window takes them: one mask per line (or several on a line,
// split by ";"), "*" for any run of characters, "?" for any one, and a mask that ends in ".*"
// also matching the name without an extension, so that "*.*" matches every name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The masks of a text, trimmed of spaces; empty ones left out.
std::vector<std::wstring> SplitMasks(std::wstring_view text);

// Whether name matches mask; both must already be folded to one case by the caller.
bool MatchesMask(std::wstring_view name, std::wstring_view mask);

// True for a mask every name matches ("*", "*.*").
bool MatchesEverything(std::wstring_view mask);
