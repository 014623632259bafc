// What the fuzz targets share: turning the fuzzer's bytes into the texts the parsers read, and
// a check that stops the run with a message when a parser breaks one of its own promises.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

namespace fuzz {

// Each byte one character, as a page in an 8-bit code page reads; after a UTF-16 byte order
// mark ("\xFF\xFE") every two bytes are one 16-bit unit instead, so any character of the
// Windows wide strings, surrogates included, can come in.
inline std::wstring Text(const uint8_t* data, size_t size) {
    std::wstring text;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        for (size_t i = 2; i + 1 < size; i += 2) text += static_cast<wchar_t>(data[i] | data[i + 1] << 8);
    } else {
        for (size_t i = 0; i < size; ++i) text += static_cast<wchar_t>(data[i]);
    }
    return text;
}

inline std::wstring Text(const std::string& bytes) {
    return Text(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace fuzz
