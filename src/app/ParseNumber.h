#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace app {

// The whole of `text` as a number of type T; false for anything else (blanks, trailing text, out of
// range).
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // Not every standard library's from_chars reads floating point; strtod does, in the C locale the
        // game never leaves.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
        errno = 0;
        char* stop = nullptr;
        double value = std::strtod(text.c_str(), &stop);
        if (stop != end || errno == ERANGE) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

}  // namespace app
