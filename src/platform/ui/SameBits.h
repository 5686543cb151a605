#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace platform::ui {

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

}  // namespace same_bits_detail

// Whether two plain records of floats hold the same bits, word by word and without a loop: cheaper
// than comparing them field by field or through memcmp, and for the caches that use it the same
// bits give the same result (a zero that changed its sign only costs working it out again).
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(uint64_t) == 0, "compared as words");
    return same_bits_detail::Same(reinterpret_cast<const unsigned char*>(&a), reinterpret_cast<const unsigned char*>(&b),
                                  std::make_index_sequence<sizeof(T) / sizeof(uint64_t)>{});
}

}  // namespace platform::ui
