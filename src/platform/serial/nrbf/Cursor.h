#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>

#include "platform/serial/nrbf/Format.h"
#include "platform/serial/nrbf/Utf8.h"

namespace platform::nrbf {

// The bounds-checked reading of a stream's parts, shared by the two readers. `Reader` derives from it
// and says what a fault does through its Fail(what), which does not return: the graph reader throws a
// FormatError naming the fault, the one-pass reader gives the stream up to the graph reader.
template <class Reader>
class Cursor {
protected:
    explicit Cursor(std::span<const uint8_t> bytes)
        : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    size_t Offset() const { return static_cast<size_t>(p_ - begin_); }
    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    void Need(size_t n) const {
        if (Left() < n) Fault("stream ends inside a record");
    }
    uint8_t U8() {
        Need(1);
        return *p_++;
    }
    int32_t I32() {
        Need(4);
        int32_t x;
        std::memcpy(&x, p_, 4);
        p_ += 4;
        return x;
    }
    int32_t Count(std::string_view what) {
        int32_t n = I32();
        if (n < 0) Fault(fmt::format("negative {}", what));
        return n;
    }
    // A string's length (7 bits a byte, low bits first, at most five bytes), which must fit in what is
    // left of the stream.
    uint32_t Length() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) Fault("string length longer than five bytes");
            uint8_t b = U8();
            if (shift == 28 && (b & 0xF8) != 0) Fault("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) Fault("string length out of range");
        Need(length);
        return length;
    }
    // A length-prefixed string of valid UTF-8.
    std::string_view Text() {
        uint32_t length = Length();
        std::string_view text(reinterpret_cast<const char*>(p_), length);
        if (!IsValidUtf8(text)) Fault("string is not valid UTF-8");
        p_ += length;
        return text;
    }
    PrimitiveType ValuePrimitive() {
        auto type = static_cast<PrimitiveType>(U8());
        if (!IsValuePrimitive(type)) Fault(fmt::format("bad primitive type {}", static_cast<int>(type)));
        return type;
    }

    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;

private:
    [[noreturn]] void Fault(std::string_view what) const { static_cast<const Reader*>(this)->Fail(what); }
};

}  // namespace platform::nrbf
