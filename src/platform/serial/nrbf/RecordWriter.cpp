/*
 * Encodes text, the multi-field records and null runs, and enlarges the output buffer. Each write
 * goes through a room check that calls Grow when the space left is too small. Text must know its
 * final byte count first, because the length prefix precedes the bytes.
 */
#include "platform/serial/nrbf/RecordWriter.h"

#include <string>

#include "platform/serial/nrbf/Utf8.h"

namespace platform::nrbf {

void RecordWriter::Grow(size_t n) {
    // The vector's storage still grows by doubling; only the bytes added are zeroed.
    constexpr size_t kStep = 4096;
    // Kept as an offset because resize may move the storage and leave pos_ dangling.
    size_t at = static_cast<size_t>(pos_ - out_.data());
    out_.resize(at + std::max(n, kStep));
    pos_ = out_.data() + at;
    end_ = out_.data() + out_.size();
}

void RecordWriter::Length(size_t length) {
    auto n = static_cast<uint32_t>(length);
    // Seven bits per byte, lowest first, with the high bit meaning more follow: 300 becomes 0xAC
    // 0x02.
    while (n >= 0x80) {
        Byte(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    Byte(static_cast<uint8_t>(n));
}

void RecordWriter::Text(std::string_view text) {
    if (!IsValidUtf8(text)) {
        // The braces select the list overload, which does the repair; a plain argument would call
        // this one forever.
        Text({text});
        return;
    }
    Length(text.size());
    Raw(text.data(), text.size());
}

void RecordWriter::Text(std::initializer_list<std::string_view> pieces) {
    bool valid = true;
    size_t length = 0;
    for (std::string_view piece : pieces) {
        length += piece.size();
        valid = valid && IsValidUtf8(piece);
    }
    std::string repaired;
    if (!valid) {
        // Pieces are joined first: a sequence may straddle two of them.
        std::string joined;
        for (std::string_view piece : pieces) joined.append(piece);
        repaired = RepairUtf8(joined);
        // Replacement can change the byte count, so the prefix must count the repaired text.
        length = repaired.size();
    }
    Length(length);
    if (!valid) {
        Raw(repaired.data(), repaired.size());
        return;
    }
    for (std::string_view piece : pieces) Raw(piece.data(), piece.size());
}

void RecordWriter::Header(int32_t rootId, int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1);
    Int32(0);
}

void RecordWriter::Library(int32_t id, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(id);
    Text(name);
}

void RecordWriter::ObjectString(int32_t id, std::string_view text) {
    Record(RecordType::BinaryObjectString);
    Int32(id);
    Text(text);
}

void RecordWriter::Reference(int32_t id) {
    Record(RecordType::MemberReference);
    Int32(id);
}

void RecordWriter::Nulls(int64_t count) {
    // A full array asks for zero; five records in a capacity of eight ask for three, written as
    // ObjectNullMultiple256 and the byte 3.
    if (count <= 0) return;
    if (count == 1) {
        Null();
    } else if (count < 256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(static_cast<int32_t>(count));
    }
}

}  // namespace platform::nrbf
