#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "platform/util/Culture.h"

namespace platform {

// Whole numbers from doubles. Every game rule that says "round" means RoundHalfEven (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2); never std::round. All of these saturate at the ends of their result type and give 0 for NaN.
int64_t RoundHalfEven(double value);
int RoundToInt(double value);  // halves to even, as an int
int64_t Truncate(double value);
int FloorToInt(double value);
int CeilToInt(double value);

// Number text in the culture's separators.
//
// FormatN is the grouped form ("{0:n1}": 1,234,567.5) and FormatFixed the ungrouped one ("F1": 1234567.5),
// each with `decimals` digits after the point. The value is first taken to 15 significant digits for a
// double and 7 for a float, and the shown digits are then rounded halves away from zero, so 2.675 shows as
// 2.68 and 0.5 as 1. A value that rounds to zero has no minus sign. Whole-number types are exact.
std::string FormatN(double value, int decimals, const Culture& culture = Culture::current);
std::string FormatN(float value, int decimals, const Culture& culture = Culture::current);
std::string FormatFixed(double value, int decimals, const Culture& culture = Culture::current);
std::string FormatFixed(float value, int decimals, const Culture& culture = Culture::current);

// Whether FormatN(a, decimals) and FormatN(b, decimals) are sure to read alike, told without formatting
// either: both round to one step of the last digit and neither lies near a half where that could turn.
// False means "format to know", not "they differ"; a text that follows a moving figure uses it to skip
// the frames on which its digits stay.
bool SameFormatN(double a, double b, int decimals);

// The default text of a number: up to 15 significant digits for a double and 7 for a float, no trailing
// zeros, no group separators, and the exponent form ("1E+15", "1E-05") for very large or small values.
std::string FormatGeneral(double value, const Culture& culture = Culture::current);
std::string FormatGeneral(float value, const Culture& culture = Culture::current);

namespace detail {
std::string FormatInteger(int64_t value, int decimals, bool grouped, const Culture& culture);
std::string FormatUnsigned(uint64_t value, int decimals, bool grouped, const Culture& culture);
}  // namespace detail

template <std::integral T>
std::string FormatN(T value, int decimals, const Culture& culture = Culture::current) {
    if constexpr (std::is_unsigned_v<T>)
        return detail::FormatUnsigned(value, decimals, true, culture);
    else
        return detail::FormatInteger(value, decimals, true, culture);
}

template <std::integral T>
std::string FormatFixed(T value, int decimals, const Culture& culture = Culture::current) {
    if constexpr (std::is_unsigned_v<T>)
        return detail::FormatUnsigned(value, decimals, false, culture);
    else
        return detail::FormatInteger(value, decimals, false, culture);
}

template <std::integral T>
std::string FormatGeneral(T value, const Culture& culture = Culture::current) {
    return FormatFixed(value, 0, culture);
}

}  // namespace platform
