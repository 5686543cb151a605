/*
 * Feeds hand-assembled NRBF streams, the .NET binary serialization format, to the reader and
 * checks what it makes of them. Each stream is built byte by byte, so the order of the calls on
 * Bytes is the layout itself: a header, usually a library, then records that point at one another
 * by id. Some tests bind the stream through a class map into Box, Part or Crate, which shows how
 * members are matched, converted or left at their defaults. Others parse it into a Graph and look
 * at single values, arrays and references before any binding.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "platform/NrbfTestSupport.h"
#include "platform/serial/nrbf/ClassMap.h"
#include "platform/serial/nrbf/Graph.h"

using namespace nrbftest;
namespace nrbf = platform::nrbf;

namespace {

TEST(NrbfReader, ClassWithMembersFormWithoutTypes) {
    // Without member types every value is a record, primitives included; the library may be any.
    Bytes s;
    s.header(1).library(2, "Other, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null");
    s.u8(3).classInfo(1, "Game.Box", {"weight", "parts", "tag", "label"}).i32(2);
    // With no types declared by the class, each number brings its own: a marker byte, a type byte,
    // then the value. So 8, 6 introduces the Double 2.5 and 8, 8 the Int32 5.
    s.u8(8).u8(6).f64(2.5).ref(3).u8(8).u8(8).i32(5).string(4, "lbl");
    // The list is a system class, so unlike the box and the part it has no library id after its
    // member names.
    s.u8(2).classInfo(3, PartListName(), {"_items", "_size", "_version"});
    s.ref(5).u8(8).u8(8).i32(1).u8(8).u8(8).i32(1);
    // The array has two slots but the list's _size is 1, so the null in the second is outside the
    // list.
    s.u8(16).i32(5).i32(2).ref(6).null();
    s.u8(3).classInfo(6, "Game.Part", {"name", "count", "colour"}).i32(2);
    s.string(7, "p").u8(8).u8(8).i32(4).u8(8).u8(8).i32(2);  // the enumeration as a plain Int32
    s.end();

    Box box = nrbf::Deserialize(s.data, kBox);
    EXPECT_EQ(box, (Box{2.5, std::vector<Part>{{"p", 4, Colour::Blue}}, 5, "lbl"}));
}

TEST(NrbfReader, ClassWithIdAndReferencesInBothDirections) {
    Bytes s;
    // The root id is 10, and string 20 stands before the root record; the root is found by id, not
    // by position.
    s.header(10).library(3, "Lib").string(20, "shared");
    s += BoxRecord(10, 3);
    s.f64(1).ref(11).null().ref(20);  // the list comes later, the label string came before
    // Both parts are still to come when the array names them. Its order decides the list's: 30 is
    // first although 31 is written first.
    s.u8(7).i32(12).u8(0).i32(1).i32(2).u8(4).str("Game.Part").i32(3).ref(30).ref(31);
    s += PartListRecord(11, 3);
    s.ref(12).i32(2).i32(0);
    s += PartRecord(31, 3);
    s.ref(20).i32(1).u8(5).classInfo(-1, "Colour", {"value__"}).u8(0).u8(8).i32(3).i32(2);
    // Part 30 borrows the class layout of 31, and its colour that of record -1, so both of those
    // have to come earlier in the stream.
    s.u8(1).i32(30).i32(31).null().i32(2).u8(1).i32(-2).i32(-1).i32(1);
    s.end();

    Box box = nrbf::Deserialize(s.data, kBox);
    EXPECT_EQ(box, (Box{1, std::vector<Part>{{std::nullopt, 2, Colour::Red}, {"shared", 1, Colour::Blue}},
                        std::nullopt, "shared"}));
}

TEST(NrbfReader, UnknownMembersAreSkippedAndMissingOnesKeepDefaults) {
    Bytes s;
    s.header().library(2, "Lib");
    // "Base+name" is how .NET writes a field of a base class, and it binds to name. "extra"
    // matches nothing, and count is absent, so it stays at its default of 7.
    s.u8(5).classInfo(1, "Game.Part", {"Base+name", "extra", "colour"});
    s.u8(1).u8(1).u8(4).str("Colour").i32(2).i32(2);
    s.string(3, "n").string(4, "from a newer version");
    s.u8(5).classInfo(-5, "Colour", {"value__"}).u8(0).u8(8).i32(2).i32(2);
    s.end();

    Part part = nrbf::Deserialize(s.data, kPart);
    EXPECT_EQ(part, (Part{"n", 7, Colour::Blue}));
}

TEST(NrbfReader, NumbersConvertBetweenKindsThatHoldThem) {
    struct Case {
        const char* name;
        uint8_t type;
        Bytes value;
        int32_t count;
    };
    // Values are little-endian: FE FF is 0xFFFE, or -2 as an Int16. An expected 7 is the default
    // of count, kept because 2^40 does not fit an Int32 and because a Double is refused even when
    // it is whole.
    std::vector<Case> cases = {
        {"Int16", 7, Bytes().u8(0xFE).u8(0xFF), -2},
        {"Int64 in range", 9, Bytes().i64(12), 12},
        {"Int64 out of range keeps the default", 9, Bytes().i64(int64_t{1} << 40), 7},
        {"Byte", 2, Bytes().u8(200), 200},
        {"Double is not an integer", 6, Bytes().f64(3), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes s;
        s.header().library(2, "Lib").u8(5).classInfo(1, "Game.Part", {"count"}).u8(0).u8(c.type).i32(2);
        s += c.value;
        s.end();
        EXPECT_EQ(nrbf::Deserialize(s.data, kPart).count, c.count);
    }

    // A float member written as Double, and as Int32.
    for (auto [type, value] :
         std::vector<std::pair<uint8_t, Bytes>>{{6, Bytes().f64(0.5)}, {8, Bytes().i32(3)}}) {
        // A floating-point member is more lenient than an integer one: it takes a Double as well
        // as an Int32.
        Bytes s;
        s.header().library(2, "Lib").u8(5).classInfo(1, "Game.Crate", {"scale"}).u8(0).u8(type).i32(2);
        s += value;
        s.end();
        EXPECT_EQ(nrbf::Deserialize(s.data, kCrate).scale, type == 6 ? 0.5f : 3.0f);
    }
}

TEST(NrbfReader, ListSlotsLeftEmptyAreClosedUp) {
    Bytes s;
    s.header().library(2, "Lib");
    s += BoxRecord(1, 2);
    s.f64(0).ref(3).null().null();
    s += PartListRecord(3, 2);
    // _size is 3 while the array below has 300 slots.
    s.ref(4).i32(3).i32(0);
    s.u8(7).i32(4).u8(0).i32(1).i32(300).u8(4).str("Game.Part").i32(2).ref(5).null().ref(6);
    // Completes the array: three slots were given one by one, and 3 + 297 = 300.
    s.u8(14).i32(297);
    s += PartRecord(5, 2);
    s.null().i32(1).u8(5).classInfo(-7, "Colour", {"value__"}).u8(0).u8(8).i32(2).i32(1);
    s.u8(1).i32(6).i32(5).null().i32(2).u8(1).i32(-8).i32(-7).i32(1);
    s.end();

    Box box = nrbf::Deserialize(s.data, kBox);
    ASSERT_TRUE(box.parts);
    // Of the three slots within _size the middle one is null; it is dropped and the part after it
    // moves up.
    ASSERT_EQ(box.parts->size(), 2u);
    EXPECT_EQ((*box.parts)[1].count, 2);
}

TEST(NrbfReader, EveryPrimitiveKindDecodes) {
    Bytes s;
    s.header().library(2, "Lib");
    s.u8(5).classInfo(
        1, "All",
        {"b", "u8", "c", "dec", "d", "i16", "i32", "i64", "s8", "f", "ts", "dt", "u16", "u32", "u64"});
    // All the kind bytes come first, then all the primitive types, each in the order of the names
    // above.
    for (int i = 0; i < 15; ++i) s.u8(0);
    // The format assigns no type to 4, hence the gap.
    for (uint8_t t : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) s.u8(t);
    s.i32(2);
    // The char travels as UTF-8: C3 A9 is the single code unit 0xE9. The decimal travels as text.
    s.u8(1).u8(200).u8(0xC3).u8(0xA9).str("-12.5").f64(-0.25);
    s.u8(0x00).u8(0x80).i32(-5).i64(-6).u8(0xF9).f32(1.5f).i64(600000000);
    // The top two bits hold the date's kind and the rest its ticks; the reader keeps all 64 bits
    // as they came.
    s.i64(static_cast<int64_t>((2ull << 62) | 12345));
    // All bits set tells unsigned from signed: a sign-extending read would give -1 for the first
    // two.
    s.u8(0xFF).u8(0xFF).i32(-1).i64(-1);
    s.end();

    auto g = nrbf::Graph::Parse(s.data);
    auto m = [&](const char* name) { return *g.Member(g.Root(), name); };
    EXPECT_TRUE(m("b").AsBoolean());
    EXPECT_EQ(m("u8").AsInt64(), 200);
    EXPECT_EQ(m("c").bits, 0xE9u) << "é";
    EXPECT_EQ(g.DecimalText(m("dec")), "-12.5");
    EXPECT_EQ(m("d").AsDouble(), -0.25);
    EXPECT_EQ(m("i16").AsInt64(), -32768);
    EXPECT_EQ(m("i32").AsInt64(), -5);
    EXPECT_EQ(m("i64").AsInt64(), -6);
    EXPECT_EQ(m("s8").AsInt64(), -7);
    EXPECT_EQ(m("f").AsSingle(), 1.5f);
    EXPECT_EQ(m("ts").AsInt64(), 600000000);
    EXPECT_EQ(m("dt").bits, (2ull << 62) | 12345);
    EXPECT_EQ(m("u16").AsInt64(), 65535);
    EXPECT_EQ(m("u32").AsInt64(), 4294967295);
    // The largest UInt64 does not fit an Int64, so the raw bits are compared.
    EXPECT_EQ(m("u64").bits, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(m("u64").type, nrbf::PrimitiveType::UInt64);
}

TEST(NrbfReader, ArrayRecordsOfEveryShape) {
    Bytes s;
    s.header().library(2, "Lib");
    s.u8(5).classInfo(1, "Holder", {"grid", "jagged", "names", "sparse"}).u8(2).u8(2).u8(6).u8(5).i32(2);
    s.ref(3).ref(4).ref(5).ref(6);
    // int[2,3], row-major.
    s.u8(7).i32(3).u8(2).i32(2).i32(2).i32(3).u8(0).u8(8);
    // Element i holds 10 * i, so flat index 4, which is row 1, column 1 (1 * 3 + 1), has to read
    // 40.
    for (int i = 0; i < 6; ++i) s.i32(i * 10);
    // int[][] holding one int[] and a null.
    s.u8(7).i32(4).u8(1).i32(1).i32(2).u8(7).u8(8).ref(7).null();
    // string[] with a null run and a repeated string.
    s.u8(17).i32(5).i32(4).string(8, "x").u8(13).u8(2).ref(8);
    // object[] of the largest length, all null: costs nothing to hold.
    s.u8(16).i32(6).i32(std::numeric_limits<int32_t>::max()).u8(14).i32(std::numeric_limits<int32_t>::max());
    // The inner array comes last, so the jagged one refers ahead to it.
    s.u8(15).i32(7).i32(2).u8(8).i32(-1).i32(-2);
    s.end();

    auto g = nrbf::Graph::Parse(s.data);
    const auto& grid = g.At(g.Member(g.Root(), "grid")->object);
    ASSERT_EQ(std::vector<int32_t>(g.Lengths(grid).begin(), g.Lengths(grid).end()),
              (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(g.Element(grid, 4).AsInt64(), 40);
    const auto& jagged = g.At(g.Member(g.Root(), "jagged")->object);
    const auto& inner = g.At(g.Element(jagged, 0).object);
    EXPECT_EQ(g.Element(inner, 1).AsInt64(), -2);
    EXPECT_TRUE(g.Element(jagged, 1).IsNull());
    const auto& names = g.At(g.Member(g.Root(), "names")->object);
    // Slot 0 is the string, the null run covers 1 and 2, and slot 3 refers back to the same
    // string.
    EXPECT_EQ(g.Text(g.At(g.Element(names, 3).object)), "x");
    EXPECT_TRUE(g.Element(names, 2).IsNull());
    const auto& sparse = g.At(g.Member(g.Root(), "sparse")->object);
    EXPECT_EQ(sparse.length, static_cast<uint32_t>(std::numeric_limits<int32_t>::max()));
    // An index deep inside the null run, which has no stored slot of its own to look up.
    EXPECT_TRUE(g.Element(sparse, 123456).IsNull());
}

TEST(NrbfReader, ReferenceCyclesResolve) {
    Bytes s;
    s.header().library(2, "Lib");
    s.u8(5).classInfo(1, "Node", {"next"}).u8(4).str("Node").i32(2).i32(2).ref(3);
    // The second node reuses the first one's class and points back at it, closing the loop.
    s.u8(1).i32(3).i32(1).ref(1);
    s.end();
    auto g = nrbf::Graph::Parse(s.data);
    const auto& other = g.At(g.Member(g.Root(), "next")->object);
    EXPECT_EQ(other.id, 3);
    // A reference resolves to an index into the graph, not to the id in the stream, so it is
    // compared with RootIndex and not with 1.
    EXPECT_EQ(g.Member(other, "next")->object, g.RootIndex());
}

}  // namespace
