// The update page's bytes as text, through the system's code-page conversion. Kept apart from
// the page's reading rules, which need no platform call.
#pragma once
#include <string>

// UTF-8 when the bytes are valid UTF-8, else the ANSI code page.
std::wstring DecodePage(const std::string& bytes);
