// Numbers with grouped thousands and a fixed count of decimals, as the size reports and the
// drives view show them. No window code here.
#pragma once
#include <string>

// The value rounded half away from zero to `decimals` places, its whole part grouped by three
// with the thousands separator: 1234567.891 with 2, "." and "," gives "1.234.567,89".
std::wstring FormatGroupedNumber(double value, int decimals, const std::wstring& thousandSeparator,
                                 const std::wstring& decimalSeparator);
