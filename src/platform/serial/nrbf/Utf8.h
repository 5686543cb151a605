#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::nrbf {

// Length of the UTF-8 sequence a lead byte starts, or 0 for a byte that cannot start one.
constexpr size_t Utf8SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Length of the valid sequence at text[i], or 0 when it is not well-formed (overlong forms, surrogates
// and code points past U+10FFFF are not).
inline size_t ValidSequenceAt(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    size_t len = Utf8SequenceLength(lead);
    if (len == 0 || i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    if (len == 3) {
        uint8_t second = byte(i + 1);
        if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
        if (lead == 0xED && second >= 0xA0) return 0;  // surrogate halves
    } else if (len == 4) {
        uint8_t second = byte(i + 1);
        if (lead == 0xF0 && second < 0x90) return 0;   // overlong
        if (lead == 0xF4 && second >= 0x90) return 0;  // past U+10FFFF
    }
    return len;
}

inline bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        // Most text is ASCII: skip it eight bytes at a time.
        if (i + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t len = ValidSequenceAt(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Code point of one valid sequence.
inline uint32_t DecodeUtf8(std::string_view one) {
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(one[k])); };
    switch (one.size()) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// The text with every ill-formed byte replaced by U+FFFD, as the runtime's own encoder would have
// written it.
inline std::string RepairUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0;
    while (i < text.size()) {
        size_t len = static_cast<uint8_t>(text[i]) < 0x80 ? 1 : ValidSequenceAt(text, i);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

}  // namespace platform::nrbf
