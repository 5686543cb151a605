#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace app {

// The whole of `text` as a number of type T; false for anything else (blanks, trailing text, a value
// the type cannot hold). Fractions are plain decimals with an optional exponent: no hexadecimal, no
// "inf" or "nan", which strtod would otherwise let through.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        size_t i = 0;
        auto digits = [&] {
            const size_t from = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            return i - from;
        };
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t mantissa = digits();
        if (i < text.size() && text[i] == '.') {
            ++i;
            mantissa += digits();
        }
        if (mantissa == 0) return false;
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
            if (digits() == 0) return false;
        }
        if (i != text.size()) return false;
        // Not every standard library's from_chars reads floating point; strtod does, in the C locale the
        // game never leaves.
        const double value = std::strtod(text.c_str(), nullptr);
        if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(value);
        return true;
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// As ParseNumber, and within [low, high].
template <class T>
bool ParseInRange(const std::string& text, T low, T high, T& out) {
    T value{};
    if (!ParseNumber(text, value) || !(value >= low && value <= high)) return false;
    out = value;
    return true;
}

}  // namespace app
