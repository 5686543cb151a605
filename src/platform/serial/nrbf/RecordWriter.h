#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/serial/nrbf/Format.h"

namespace platform::nrbf {

// Writes MS-NRBF records and their parts into a byte buffer, from its start. It knows the encoding of
// each record but nothing about ids or graphs; the object writer decides what goes where. Bytes go
// straight into the buffer's storage: what the buffer already holds is written over, and it grows a few
// kilobytes at a time, so that a buffer kept from one message to the next is not zeroed again for each.
// It is cut to what was written when the writer goes away.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<uint8_t>& out)
        : out_(out), pos_(out.data()), end_(out.data() + out.size()) {}
    ~RecordWriter() { out_.resize(static_cast<size_t>(pos_ - out_.data())); }
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void Byte(uint8_t b) {
        Reserve(1);
        *pos_++ = b;
    }
    void Int32(int32_t v) { Fixed<4>(&v); }
    void UInt64(uint64_t v) { Fixed<8>(&v); }
    void Single(float v) { Fixed<4>(&v); }
    void Double(double v) { Fixed<8>(&v); }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Raw(const void* data, size_t size) {
        Reserve(size);
        if (size) std::memcpy(pos_, data, size);
        pos_ += size;
    }

    // A length-prefixed UTF-8 string made of the pieces in order. Ill-formed UTF-8 is written with
    // U+FFFD in place of each bad byte, so whatever is written reads back.
    void Text(std::string_view text);
    void Text(std::initializer_list<std::string_view> pieces);
    // A class or member name from the member tables, which are literals of the game's source and so
    // well-formed: written without the check Text makes.
    void Name(std::string_view name) {
        Length(name.size());
        Raw(name.data(), name.size());
    }

    void Header(int32_t rootId, int32_t headerId = -1);
    void Library(int32_t id, std::string_view name);
    void ObjectString(int32_t id, std::string_view text);
    void Reference(int32_t id);
    void Null() { Record(RecordType::ObjectNull); }
    // `count` null slots in a row as the runtime writes them: ObjectNull for one,
    // ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond. Nothing for 0.
    void Nulls(int64_t count);
    void MessageEnd() { Record(RecordType::MessageEnd); }

private:
    template <size_t N>
    void Fixed(const void* data) {
        Reserve(N);
        std::memcpy(pos_, data, N);
        pos_ += N;
    }
    void Reserve(size_t n) {
        if (static_cast<size_t>(end_ - pos_) < n) Grow(n);
    }
    void Grow(size_t n);
    void Length(size_t n);

    std::vector<uint8_t>& out_;
    uint8_t* pos_;
    uint8_t* end_;
};

}  // namespace platform::nrbf
