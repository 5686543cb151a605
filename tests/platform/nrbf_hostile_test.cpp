/*
 * These tests hand the NRBF reader streams that are cut short, damaged or built record by record
 * to be wrong, and expect a FormatError instead of a crash, a hang or a huge allocation.
 * Graph::Parse turns the records into a graph of objects, and Deserialize goes on to bind that
 * graph to C++ structs through a class map, so some faults can appear only in the second step. The
 * Bytes builder writes the broken streams field by field, and sound ones come from the writer
 * itself. The later tests use streams whose single records look valid but whose totals, depth or
 * links are the trouble.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/NrbfTestSupport.h"
#include "platform/serial/nrbf/ClassMap.h"
#include "platform/serial/nrbf/Graph.h"
#include "platform/serial/nrbf/StringStream.h"

using namespace nrbftest;
namespace nrbf = platform::nrbf;

namespace {

// Used as a count or size that no stream here has the bytes for, so the reader has to check it
// before reserving memory.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A stream with every record kind the writer uses.
std::vector<uint8_t> RichStream() {
    Crate crate;
    crate.fragile = true;
    crate.made = platform::DateTime(2024, 1, 2, 3, 4, 5, platform::DateTimeKind::Local);
    crate.sealed = false;
    crate.size = std::vector<float>{1, 2};
    crate.codes = std::vector<int32_t>{1, 2, 3, 4, 5};
    crate.spare = Part{"spare", 3, Colour::Blue};
    // The bytes come from the writer itself, so the truncation and bit-flip tests follow its
    // output when the format of a member changes.
    return nrbf::Serialize(kCrate, crate);
}

TEST(NrbfHostile, EveryTruncationFailsCleanly) {
    for (const auto& bytes : {RichStream(), nrbf::WriteStringStream("catalog text")}) {
        // Shows that the whole stream is accepted, so each failure below is due to the cut alone.
        ASSERT_NO_THROW(nrbf::Graph::Parse(bytes));
        // Stops one short of the full length. The last cut removes just the final byte, so a
        // stream whose data is complete but whose end is missing must be refused as well.
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_THROW(nrbf::Graph::Parse(std::span(bytes.data(), n)), nrbf::FormatError) << "cut at " << n;
    }
}

TEST(NrbfHostile, FlippedBitsEitherReadOrFailCleanly) {
    auto bytes = RichStream();
    // A fixed seed gives the same flips on every run, so a failing trial can be repeated.
    std::mt19937 random(1234);
    for (int trial = 0; trial < 20000; ++trial) {
        auto copy = bytes;
        // One, two or three flips in turn. Two may hit the same bit and cancel out, which is one
        // reason why a successful read is allowed.
        int flips = 1 + trial % 3;
        for (int i = 0; i < flips; ++i)
            copy[random() % copy.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        // Both outcomes pass, since a flip inside a number or a text can still give a valid
        // stream. An exception of another type escapes and fails the test.
        try {
            nrbf::Deserialize(copy, kCrate);
        } catch (const nrbf::FormatError&) {
        }
    }
}

// The message is matched as a part of the error's text, so a case shows that the intended check
// refused the stream and not some later one.
struct BadStream {
    const char* name;
    Bytes bytes;
    const char* message;  // part of the error's text
};

Bytes Header() { return Bytes().header(); }
// Declares library 2, the id that the class records below give after their member types.
Bytes WithLibrary() { return Bytes().header().library(2, "Lib"); }

std::vector<BadStream> BadStreams() {
    // Many cases stop right at the fault, without an end record: the reader must refuse there and
    // not go on to complain about the missing rest.
    std::vector<BadStream> cases;
    auto add = [&](const char* name, Bytes b, const char* message) {
        cases.push_back({name, std::move(b), message});
    };

    add("empty", Bytes(), "ends inside");
    add("no header", Bytes().end(), "serialisation header");
    add("version 2.0", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end(), "version");
    add("unknown record", Header().u8(42), "record type 42");
    add("method call", Header().u8(21), "record type 21");
    add("reference at top level", Header().ref(1).end(), "record type 9");
    add("huge member count", WithLibrary().u8(5).i32(1).str("C").i32(kMax), "member count");
    add("negative member count", WithLibrary().u8(5).i32(1).str("C").i32(-1), "negative member count");
    // Each length byte carries seven bits and a flag for more to follow, so five bytes are enough
    // for 32 bits and a sixth is refused.
    add("length of six bytes", Header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(1),
        "string length");
    // Four bytes of 0xFF give 28 set bits and 0x0F adds four more: 2^32 - 1, which would turn
    // negative as a signed 32-bit length.
    add("length past 2^31", Header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F),
        "string length");
    add("string past the end", Header().u8(6).i32(1).u8(100).raw("abc", 3), "ends inside");
    // C0 80 spells the character zero in two bytes where one is enough, and UTF-8 allows only the
    // shortest form.
    add("overlong UTF-8", Header().u8(6).i32(1).u8(2).u8(0xC0).u8(0x80).end(), "UTF-8");
    // ED A0 80 would decode to U+D800, half of a surrogate pair and not a character by itself.
    add("surrogate in UTF-8", Header().u8(6).i32(1).u8(3).u8(0xED).u8(0xA0).u8(0x80).end(), "UTF-8");
    add("stray continuation byte", Header().u8(6).i32(1).u8(1).u8(0x80).end(), "UTF-8");
    add("huge primitive array", Header().u8(15).i32(1).i32(kMax).u8(8), "longer than the stream");
    add("array rank 0", Header().u8(7).i32(1).u8(2).i32(0), "rank");
    add("huge array rank", Header().u8(7).i32(1).u8(2).i32(kMax), "rank");
    // 65536 times 65536 is 2^32, which becomes 0 in 32 bits, so the product has to be checked in a
    // wider type or before multiplying.
    add("array dimensions overflow", Header().u8(7).i32(1).u8(2).i32(2).i32(65536).i32(65536).u8(2),
        "too large");
    add("single array of rank 2", Header().u8(7).i32(1).u8(0).i32(2).i32(1).i32(1), "rank");
    add("Null as a member type", WithLibrary().u8(5).classInfo(1, "C", {"m"}).u8(0).u8(17),
        "primitive type 17");
    add("String as a member type", WithLibrary().u8(5).classInfo(1, "C", {"m"}).u8(0).u8(18),
        "primitive type 18");
    add("unassigned primitive 4", WithLibrary().u8(5).classInfo(1, "C", {"m"}).u8(0).u8(4),
        "primitive type 4");
    add("member type 8", WithLibrary().u8(5).classInfo(1, "C", {"m"}).u8(8), "member type 8");
    add("undeclared library", Header().u8(5).classInfo(1, "C", {}).i32(7).end(), "library id 7");
    add("library declared twice", WithLibrary().library(2, "Again").end(), "declared twice");
    add("duplicate object ids", Header().string(1, "a").string(1, "b").end(), "used twice");
    // A reference may come before its object, as in the list streams further down, so a missing
    // one is certain only at the end of the stream. This case therefore needs its end record.
    add("dangling reference", WithLibrary().u8(5).classInfo(1, "C", {"m"}).u8(2).i32(2).ref(99).end(),
        "id 99");
    add("unknown metadata", Header().u8(1).i32(1).i32(5).end(), "metadata id 5");
    add("object id 0", Header().string(0, "a").end(), "object id 0");
    // The header names object 4 as the root, but the stream holds only object 1.
    add("root missing", Bytes().header(4).string(1, "a").end(), "root object id 4");
    // Three nulls for two members would write past the object's slots.
    add("null run past the members",
        WithLibrary().u8(5).classInfo(1, "C", {"a", "b"}).u8(2).u8(2).i32(2).u8(13).u8(3), "null run");
    // The run of two begins on an object member, where null is fine, and reaches a primitive one,
    // which has no null.
    add("null run over a primitive",
        WithLibrary().u8(5).classInfo(1, "C", {"a", "b"}).u8(2).u8(0).u8(8).i32(2).u8(13).u8(2),
        "primitive member");
    // A run of zero fills no slot, so a reader accepting it could read on without getting any
    // further.
    add("null run of zero", Header().u8(16).i32(1).i32(3).u8(13).u8(0), "null run");
    add("null run past the array", Header().u8(16).i32(1).i32(3).u8(14).i32(4), "null run");
    // Even without its two kind bits this is 2^62 - 1 ticks, about 4.6 quintillion, while the year
    // 9999 ends near 3.2 quintillion.
    add("date-time past the calendar",
        WithLibrary()
            .u8(5)
            .classInfo(1, "C", {"d"})
            .u8(0)
            .u8(13)
            .i32(2)
            .i64(std::numeric_limits<int64_t>::max()),
        "date-time");
    // F0 opens a four-byte UTF-8 sequence, which does not fit the single UTF-16 unit of a
    // character member.
    add("bad character", WithLibrary().u8(5).classInfo(1, "C", {"c"}).u8(0).u8(3).i32(2).u8(0xF0).u8(0x9F),
        "character");
    add("value record in a member", WithLibrary().u8(5).classInfo(1, "C", {"m"}).u8(2).i32(2).u8(11),
        "record type 11");
    add("nested array record", WithLibrary().u8(5).classInfo(1, "C", {"m"}).u8(2).i32(2).u8(15),
        "record type 15");
    // A run of nulls inside an array is stored slot by slot; this one is far beyond what its bytes justify.
    add("inner null run", Header().u8(16).i32(1).i32(kMax).u8(14).i32(kMax - 1).string(2, "x").end(),
        "slots");
    return cases;
}

TEST(NrbfHostile, MalformedStreamsAreRefusedWithAClearError) {
    for (const auto& c : BadStreams()) {
        SCOPED_TRACE(c.name);
        try {
            nrbf::Graph::Parse(c.bytes.data);
            // Does not end the test, so the remaining cases still run and SCOPED_TRACE names the
            // one that was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const nrbf::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(NrbfHostile, ReusedMetadataCannotMultiplySlots) {
    // One class of 1000 members, then a thousand 14-byte objects of it each covering its members with
    // one null run: a million slots from a few kilobytes.
    Bytes s;
    s.header().u8(2).i32(1).str("Wide").i32(1000);
    for (int i = 0; i < 1000; ++i) s.str("m" + std::to_string(i));
    s.u8(14).i32(1000);
    // The record is 1 + 4 + 4 + 1 + 4 = 14 bytes: type, new object id, id of the class described
    // above, then the null run and its length. Each one is valid alone, so only a limit on the
    // total of slots can refuse them.
    for (int i = 0; i < 1000; ++i) s.u8(1).i32(2 + i).i32(1).u8(14).i32(1000);
    s.end();
    try {
        nrbf::Graph::Parse(s.data);
        ADD_FAILURE() << "accepted";
    } catch (const nrbf::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("slots"), std::string::npos) << e.what();
    }
}

TEST(NrbfHostile, DeepNestingUsesNoStack) {
    // Two hundred thousand class records, each the only member value of the one before it.
    Bytes s;
    s.header().u8(2).classInfo(1, "Node", {"next"});
    // Each record stands inside the member of the one before, so a reader that called itself for
    // every member value would be 200,000 calls deep here. The null afterwards fills the member of
    // the last one.
    for (int32_t id = 2; id <= 200000; ++id) s.u8(1).i32(id).i32(1);
    s.null().end();
    auto g = nrbf::Graph::Parse(s.data);
    EXPECT_EQ(g.Objects().size(), 200000u);
}

TEST(NrbfHostile, SharedSubgraphsCannotMultiplyBindingWork) {
    // Three thousand references to one box whose list holds three thousand references to one part:
    // nine million parts to bind from a stream of about thirty kilobytes.
    struct Shelf {
        std::optional<std::vector<Box>> boxes;
    };
    // Static storage gives the array a fixed address, which a constexpr class map needs in order
    // to point at it.
    static constexpr nrbf::MemberDef kShelfMembers[] = {nrbf::Member<&Shelf::boxes>("boxes", kBox)};
    static constexpr nrbf::ClassMap<Shelf> kShelf{"Game.Shelf", &kLib, kShelfMembers};

    Bytes s;
    s.header().library(2, "Lib");
    // The links run from shelf 1 to list 3, array 4, box 5, list 6, array 7 and part 8. Each
    // object is stored once, and only the two arrays repeat a reference.
    s.u8(5).classInfo(1, "Game.Shelf", {"boxes"}).u8(2).i32(2).ref(3);
    s.u8(2).classInfo(3, "List", {"_items", "_size"}).ref(4).u8(8).u8(8).i32(3000);
    s.u8(16).i32(4).i32(3000);
    // A reference takes five bytes, so both loops together write 30,000. The slots stay near six
    // thousand, and the nine million arise only if the box is bound anew for every reference to
    // it.
    for (int i = 0; i < 3000; ++i) s.ref(5);
    s.u8(3).classInfo(5, "Game.Box", {"parts"}).i32(2).ref(6);
    s.u8(2).classInfo(6, "List", {"_items", "_size"}).ref(7).u8(8).u8(8).i32(3000);
    s.u8(16).i32(7).i32(3000);
    for (int i = 0; i < 3000; ++i) s.ref(8);
    s.u8(3).classInfo(8, "Game.Part", {"count"}).i32(2).u8(8).u8(8).i32(1);
    s.end();
    EXPECT_THROW(nrbf::Deserialize(s.data, kShelf), nrbf::FormatError);
}

TEST(NrbfHostile, ListsPointingAtThemselvesDoNotLoop) {
    // The list's array holds the list and the box that owns it: neither is a part.
    Bytes s;
    s.header().library(2, "Lib");
    s.u8(3).classInfo(1, "Game.Box", {"parts"}).i32(2).ref(3);
    s.u8(2).classInfo(3, "List", {"_items", "_size"}).ref(4).u8(8).u8(8).i32(2);
    // Elements of another class are left out and do not make the read fail, so the result is a
    // list that is present but empty. Following them would lead back to the list or the box again
    // and again.
    s.u8(16).i32(4).i32(2).ref(3).ref(1);
    s.end();
    Box box = nrbf::Deserialize(s.data, kBox);
    ASSERT_TRUE(box.parts);
    EXPECT_TRUE(box.parts->empty());
}

TEST(NrbfHostile, ListSizeBeyondItsArrayIsRefused) {
    Bytes s;
    s.header().library(2, "Lib");
    s.u8(3).classInfo(1, "Game.Box", {"parts"}).i32(2).ref(3);
    // A list may use fewer slots than its array has, never more. Here the size claims kMax items
    // over an array of one, and trusting it would read past the array.
    s.u8(2).classInfo(3, "List", {"_items", "_size"}).ref(4).u8(8).u8(8).i32(kMax);
    s.u8(16).i32(4).i32(1).null();
    s.end();
    EXPECT_THROW(nrbf::Deserialize(s.data, kBox), nrbf::FormatError);
}

// Valid streams given to the wrong reader: a text for a class, one class for another, and a class
// for a text. Each has to be refused and not give back an empty value.
TEST(NrbfHostile, RootOfAnotherKindIsRefused) {
    EXPECT_THROW(nrbf::Deserialize(nrbf::WriteStringStream("text"), kBox), nrbf::FormatError);
    EXPECT_THROW(nrbf::Deserialize(nrbf::Serialize(kPart, Part{}), kBox), nrbf::FormatError);
    EXPECT_THROW(nrbf::ReadStringStream(nrbf::Serialize(kPart, Part{})), nrbf::FormatError);
    Bytes nullRoot;
    // The root is an array with no elements, which is not a text either.
    nullRoot.header(1).u8(16).i32(1).i32(0).end();
    EXPECT_THROW(nrbf::ReadStringStream(nullRoot.data), nrbf::FormatError);
}

}  // namespace
