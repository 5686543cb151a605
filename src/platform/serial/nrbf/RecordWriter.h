#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/serial/nrbf/Format.h"

namespace platform::nrbf {

// Appends MS-NRBF records and their parts to a byte buffer. It knows the encoding of each record but
// nothing about ids or graphs; the object writer decides what goes where.
class RecordWriter {
public:
    explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Byte(uint8_t b) { out_.push_back(b); }
    void Int32(int32_t v) { Raw(&v, 4); }
    void UInt64(uint64_t v) { Raw(&v, 8); }
    void Single(float v) { Raw(&v, 4); }
    void Double(double v) { Raw(&v, 8); }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Raw(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }

    // A length-prefixed UTF-8 string made of the pieces in order. Ill-formed UTF-8 is written with
    // U+FFFD in place of each bad byte, so whatever is written reads back.
    void Text(std::string_view text) { Text({text}); }
    void Text(std::initializer_list<std::string_view> pieces);

    void Header(int32_t rootId, int32_t headerId = -1);
    void Library(int32_t id, std::string_view name);
    void ObjectString(int32_t id, std::string_view text);
    void Reference(int32_t id);
    void Null() { Record(RecordType::ObjectNull); }
    // `count` null slots in a row as the runtime writes them: ObjectNull for one,
    // ObjectNullMultiple256 up to 255, ObjectNullMultiple beyond. Nothing for 0.
    void Nulls(int64_t count);
    void MessageEnd() { Record(RecordType::MessageEnd); }

    std::vector<uint8_t>& Buffer() { return out_; }

private:
    std::vector<uint8_t>& out_;
};

}  // namespace platform::nrbf
