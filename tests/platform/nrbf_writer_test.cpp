/*
 * Checks the NRBF writer, which turns C++ structs into .NET binary-format records, mostly by
 * comparing its output with a byte string built by hand. The Bytes helper appends records field by
 * field, and nrbf::Serialize must give the same bytes for a value and its class map. Where the
 * exact bytes matter less, the output is parsed into a Graph to look at objects and references, or
 * deserialized and compared with the source value. Object ids tie the records together, so the
 * expected ids also pin the order in which the writer meets objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NrbfTestSupport.h"
#include "platform/serial/nrbf/ClassMap.h"
#include "platform/serial/nrbf/Graph.h"
#include "platform/serial/nrbf/RecordWriter.h"
#include "platform/serial/nrbf/StringStream.h"

using namespace nrbftest;
using platform::DateTime;
using platform::DateTimeKind;
namespace nrbf = platform::nrbf;

namespace {

std::string Nullable(std::string_view valueType) {
    return "System.Nullable`1[[" + std::string(valueType) + ", " + std::string(kMscorlib) + "]]";
}

// Worked out record by record: root first, the library just before the first record naming it, then
// the queue of referenced objects in the order they were first met, enumeration values in place.
TEST(NrbfWriter, SmallGraphIsByteExact) {
    Box box;
    box.weight = 1.5;
    box.parts = {Part{"a", 2, Colour::Red}, Part{std::nullopt, 3, Colour::Blue}};
    box.label = "";

    Bytes expected;
    expected.header(1).library(2, "Lib");
    // Box, id 1: a class record with member types.
    expected.u8(5).classInfo(1, "Game.Box", {"weight", "parts", "tag", "label"});
    // One type code per member: primitive, system class, system class, string. The next line gives
    // the details in the same order, 6 for the double and then the two class names; a string needs
    // none.
    expected.u8(0).u8(3).u8(3).u8(1);
    expected.u8(6).str(PartListName()).str(Nullable("System.Int32"));
    expected.i32(2);
    // The list gets id 3 here although its record comes later, so the label written in place is
    // already 4. The empty label is a real string record, while the unset tag is a null.
    expected.f64(1.5).ref(3).null().string(4, "");
    // The list, id 3: a system class with _items, _size, _version.
    expected.u8(4).classInfo(3, PartListName(), {"_items", "_size", "_version"});
    expected.u8(4).u8(0).u8(0).str("Game.Part[]").i32(2).u8(8).u8(8);
    // _items points to array 5; _size and _version are both 2, one version step for each element
    // added.
    expected.ref(5).i32(2).i32(2);
    // Its array, id 5: capacity 4, two elements, then a run of two nulls.
    expected.u8(7).i32(5).u8(0).i32(1).i32(4).u8(4).str("Game.Part").i32(2);
    // Two references and a run of two nulls (13, then the count) fill the four slots that the
    // array declares.
    expected.ref(6).ref(7).u8(13).u8(2);
    // The first Part carries the class record and the enumeration's record (id -9).
    expected.u8(5).classInfo(6, "Game.Part", {"name", "count", "colour"});
    expected.u8(1).u8(0).u8(4).u8(8).str("Colour").i32(2).i32(2);
    expected.string(8, "a").i32(2);
    // Enumeration objects take negative ids from the same running count: after string 8 come -9
    // and, for the second Part, -10.
    expected.u8(5).classInfo(-9, "Colour", {"value__"}).u8(0).u8(8).i32(2).i32(1);
    // The second reuses both through ClassWithId.
    expected.u8(1).i32(7).i32(6).null().i32(3);
    expected.u8(1).i32(-10).i32(-9).i32(2);
    expected.end();

    EXPECT_EQ(nrbf::Serialize(kBox, box), expected.data);
}

struct NullableCase {
    const char* name;
    Flag flag;
    std::string typeName;
    Bytes value;
};

TEST(NrbfWriter, NullableMemberIsNamedAfterTheFirstObjectsValue) {
    Bytes absent, present;
    absent.null();
    // A present value is boxed in place: record 8, primitive type 1 for Boolean, then the value 1.
    present.u8(8).u8(1).u8(1);
    std::vector<NullableCase> cases = {
        {"absent", Flag{}, Nullable("System.Boolean"), absent},
        {"present", Flag{true}, "System.Boolean", present},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes expected;
        expected.header().library(2, "Lib").u8(5).classInfo(1, "Game.Flag", {"on"});
        expected.u8(3).str(c.typeName).i32(2);
        expected += c.value;
        expected.end();
        EXPECT_EQ(nrbf::Serialize(kFlag, c.flag), expected.data);
    }

    // Later objects reuse the first one's metadata whatever their own value.
    for (bool firstPresent : {false, true}) {
        Flags flags;
        // One present and one absent flag in either order, so the second object always disagrees
        // with the metadata that the first one laid down.
        flags.all = {firstPresent ? Flag{true} : Flag{}, firstPresent ? Flag{} : Flag{false}};
        auto bytes = nrbf::Serialize(kFlags, flags);
        auto graph = nrbf::Graph::Parse(bytes);
        for (const auto& o : graph.Objects()) {
            // The kind is tested first, so Class(o) is asked only of class objects.
            if (o.kind != nrbf::ObjectKind::Class || graph.Class(o).name != "Game.Flag") continue;
            EXPECT_EQ(graph.Class(o).memberTypes[0].className,
                      firstPresent ? "System.Boolean" : Nullable("System.Boolean"));
        }
        // Reading back must not depend on the member's type name, which is wrong for one of the
        // two flags.
        auto back = nrbf::Deserialize(bytes, kFlags);
        EXPECT_EQ(back.all, flags.all);
    }
}

TEST(NrbfWriter, PrimitivesDateTimesAndArraysInPlace) {
    Crate crate;
    crate.fragile = true;
    crate.scale = 0.25f;
    crate.made = DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Local);
    crate.shipped = DateTime(2024, 5, 7, 0, 0, 0, DateTimeKind::Utc);
    crate.size = std::vector<float>{1, 2, 3};
    crate.codes = std::vector<int32_t>{9};

    // The kind sits in the top two bits above the ticks, 2 for Local and 1 for Utc. The work is
    // done unsigned because 2 << 62 reaches the sign bit.
    const uint64_t local = static_cast<uint64_t>(crate.made.Ticks()) | (2ull << 62);
    const uint64_t utc = static_cast<uint64_t>(crate.shipped->Ticks()) | (1ull << 62);
    const std::string intList =
        "System.Collections.Generic.List`1[[System.Int32, " + std::string(kMscorlib) + "]]";

    Bytes expected;
    expected.header().library(2, "Lib");
    expected.u8(5).classInfo(1, "Game.Crate",
                             {"fragile", "scale", "made", "sealed", "shipped", "size", "codes", "spare"});
    expected.u8(0).u8(0).u8(0).u8(3).u8(3).u8(7).u8(3).u8(4);
    // Type details in member order: sealed is absent and so named as a Nullable, while shipped has
    // a value and is named plain System.DateTime.
    expected.u8(1).u8(11).u8(13).str(Nullable("System.Boolean")).str("System.DateTime").u8(11).str(intList);
    expected.str("Game.Part").i32(2).i32(2);
    // A plain DateTime member is just its 64 bits. The optional one on the next line needs record
    // 8 and type 13 in front of them.
    expected.u8(1).f32(0.25f).i64(static_cast<int64_t>(local)).null();
    expected.u8(8).u8(13).i64(static_cast<int64_t>(utc));
    expected.ref(3).ref(4).null();
    expected.u8(15).i32(3).i32(3).u8(11).f32(1).f32(2).f32(3);
    expected.u8(4).classInfo(4, intList, {"_items", "_size", "_version"});
    expected.u8(7).u8(0).u8(0).u8(8).u8(8).u8(8).ref(5).i32(1).i32(1);
    // The int list also has capacity 4, but primitive arrays hold raw values, so the unused tail
    // is three zeros and not a null run.
    expected.u8(15).i32(5).i32(4).u8(8).i32(9).i32(0).i32(0).i32(0);
    expected.end();

    EXPECT_EQ(nrbf::Serialize(kCrate, crate), expected.data);
}

TEST(NrbfWriter, NullRunsTakeTheRuntimesRecordForTheirLength) {
    struct Case {
        int64_t count;
        std::vector<uint8_t> bytes;
    };
    // Lengths on both sides of each switch: nothing for 0, a bare record for 1, a one-byte count
    // up to 255, then a four-byte little-endian count, so 1000 = 0x3E8 begins E8 03.
    std::vector<Case> cases = {
        {0, {}},
        {1, {10}},
        {2, {13, 2}},
        {255, {13, 255}},
        {256, {14, 0, 1, 0, 0}},
        {1000, {14, 0xE8, 3, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        nrbf::RecordWriter(out).Nulls(c.count);
        EXPECT_EQ(out, c.bytes) << c.count;
    }
}

TEST(NrbfWriter, ListArrayLengthIsTheCapacityOfOneByOneAdditions) {
    struct Case {
        size_t size;
        uint32_t capacity;
    };
    // Capacity starts at 4 and doubles when full: 5 elements need 8, and 257 outgrow 256 and need
    // 512.
    for (auto [size, capacity] :
         std::vector<Case>{{1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {257, 512}, {513, 1024}}) {
        Box box;
        box.parts = std::vector<Part>(size);
        auto bytes = nrbf::Serialize(kBox, box);
        auto graph = nrbf::Graph::Parse(bytes);
        // Index 1 is parts, the second member of Box; from there _items leads to the array itself.
        const auto& list = graph.At(graph.Members(graph.Root())[1].object);
        const auto& array = graph.At(graph.Member(list, "_items")->object);
        EXPECT_EQ(array.length, capacity) << size;
        EXPECT_EQ(array.count, size) << "the tail is one null run, not stored";
        EXPECT_EQ(nrbf::Deserialize(bytes, kBox).parts->size(), size);
    }
}

TEST(NrbfWriter, AMessageWrittenOverTheLastIsAsItIsOnItsOwn) {
    // The game saves into one buffer all along: what one message leaves behind (its bytes in the
    // buffer, its texts in the writer's tables) must not show in the next.
    Box big;
    big.parts.emplace();
    for (int i = 0; i < 300; ++i) big.parts->push_back(Part{"part " + std::to_string(i), i, Colour::Blue});
    Box small;
    small.label = "part 3";
    // Both of these texts also occur in the big message, so a string table kept from it would give
    // a reference here instead of a string record.
    small.parts = {Part{"part 1"}};
    const std::vector<uint8_t> alone = nrbf::Serialize(kBox, small);

    std::vector<uint8_t> buffer;
    nrbf::SerializeInto(buffer, kBox, big);
    nrbf::SerializeInto(buffer, kBox, small);
    EXPECT_EQ(buffer, alone);
    // Going back to the big message checks the growing direction as well as the shrinking one.
    nrbf::SerializeInto(buffer, kBox, big);
    EXPECT_EQ(buffer, nrbf::Serialize(kBox, big));
}

TEST(NrbfWriter, EmptyListsShareOneEmptyArrayAndEqualTextsOneString) {
    Box box;
    box.parts = {Part{"same"}, Part{"same"}, Part{""}, Part{}};
    box.label = "same";
    auto bytes = nrbf::Serialize(kBox, box);
    auto graph = nrbf::Graph::Parse(bytes);
    int strings = 0;
    for (const auto& o : graph.Objects()) strings += o.kind == nrbf::ObjectKind::String;
    EXPECT_EQ(strings, 2) << "\"same\" once and \"\" once";
    Box back = nrbf::Deserialize(bytes, kBox);
    EXPECT_EQ(back, box);
    EXPECT_EQ((*back.parts)[2].name, "");
    EXPECT_EQ((*back.parts)[3].name, std::nullopt);

    struct Two {
        std::optional<std::vector<Part>> first, second;
    };
    static constexpr nrbf::MemberDef kTwoMembers[] = {nrbf::Member<&Two::first>("first", kPart),
                                                      nrbf::Member<&Two::second>("second", kPart)};
    static constexpr nrbf::ClassMap<Two> kTwo{"Game.Two", &kLib, kTwoMembers};
    Two two;
    // Present but empty, so that both lists have an _items array to compare.
    two.first.emplace();
    two.second.emplace();
    auto twoBytes = nrbf::Serialize(kTwo, two);
    auto twoGraph = nrbf::Graph::Parse(twoBytes);
    const auto& first = twoGraph.At(twoGraph.Members(twoGraph.Root())[0].object);
    const auto& second = twoGraph.At(twoGraph.Members(twoGraph.Root())[1].object);
    EXPECT_EQ(twoGraph.Member(first, "_items")->object, twoGraph.Member(second, "_items")->object);
}

TEST(NrbfWriter, IllFormedTextIsWrittenWithReplacementCharacters) {
    Box box;
    // Neither 0xFF nor 0xC0 can occur in valid UTF-8, and each becomes its own U+FFFD, the bytes
    // EF BF BD.
    box.label = std::string("ok\xFF\xC0", 4);
    Box back = nrbf::Deserialize(nrbf::Serialize(kBox, box), kBox);
    EXPECT_EQ(back.label, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(NrbfWriter, StringStreamIsHeaderOneStringAndEnd) {
    Bytes expected;
    expected.header(1).string(1, "{\"ItemData\":[]}").end();
    EXPECT_EQ(nrbf::WriteStringStream("{\"ItemData\":[]}"), expected.data);
    EXPECT_EQ(nrbf::ReadStringStream(expected.data), "{\"ItemData\":[]}");
    // An empty text still gets its string record between header and end.
    Bytes empty;
    empty.header(1).string(1, "").end();
    EXPECT_EQ(nrbf::WriteStringStream(""), empty.data);
}

}  // namespace
