#include "explorer/NumberFormat.h"

#include <cmath>

std::wstring FormatGroupedNumber(double value, int decimals, const std::wstring& thousandSeparator,
                                 const std::wstring& decimalSeparator) {
    if (decimals < 0) decimals = 0;
    long double scale = std::pow(10.0L, decimals);
    long double scaled = std::round(std::fabs(static_cast<long double>(value)) * scale);
    bool negative = value < 0 && scaled != 0;
    // Whole part and fraction as digit strings; a long double holds 64 bits of them exactly.
    long double whole = std::floor(scaled / scale);
    long double fraction = scaled - whole * scale;
    std::wstring digits;
    do {
        long double rest = std::floor(whole / 10);
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(whole - rest * 10)));
        whole = rest;
    } while (whole >= 1);
    std::wstring text = negative ? L"-" : L"";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += thousandSeparator;
        text += digits[i];
    }
    if (decimals > 0) {
        std::wstring frac(static_cast<size_t>(decimals), L'0');
        for (int i = decimals - 1; i >= 0; --i) {
            long double rest = std::floor(fraction / 10);
            frac[static_cast<size_t>(i)] = static_cast<wchar_t>(L'0' + static_cast<int>(fraction - rest * 10));
            fraction = rest;
        }
        text += decimalSeparator + frac;
    }
    return text;
}
