#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace platform {

namespace same_bits_detail {

inline uint64_t Word(const unsigned char* p, size_t i) {
    uint64_t w;
    std::memcpy(&w, p + i * sizeof(w), sizeof(w));
    return w;
}

template <size_t... I>
bool Same(const unsigned char* a, const unsigned char* b, std::index_sequence<I...>) {
    return ((Word(a, I) ^ Word(b, I)) | ... | 0) == 0;
}

// The bytes after the last whole word, compared as one word too.
template <size_t Tail>
uint64_t TailWord(const unsigned char* p) {
    uint64_t w = 0;
    if constexpr (Tail > 0) std::memcpy(&w, p, Tail);
    return w;
}

}  // namespace same_bits_detail

// Whether two plain records of floats (without padding) hold the same bits, word by word and without
// a loop: cheaper than comparing them field by field or through memcmp, and for the caches that use it
// the same bits give the same result (a zero that changed its sign only costs working it out again).
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>, "compared as bytes");
    constexpr size_t kWords = sizeof(T) / sizeof(uint64_t), kTail = sizeof(T) % sizeof(uint64_t);
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    return same_bits_detail::Same(x, y, std::make_index_sequence<kWords>{}) &&
           same_bits_detail::TailWord<kTail>(x + kWords * sizeof(uint64_t)) ==
               same_bits_detail::TailWord<kTail>(y + kWords * sizeof(uint64_t));
}

}  // namespace platform
