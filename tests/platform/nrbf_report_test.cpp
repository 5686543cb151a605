#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/NrbfTestSupport.h"
#include "platform/serial/nrbf/ClassMap.h"
#include "platform/serial/nrbf/Graph.h"

using namespace nrbftest;
namespace nrbf = platform::nrbf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The bytes with the last occurrence of `from` replaced by `to`, which has the same length: a damaged
// name as one flipped bit makes it.
std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes, std::string_view from, std::string_view to) {
    std::string text(bytes.begin(), bytes.end());
    size_t at = text.rfind(from);
    EXPECT_NE(at, std::string::npos) << from;
    for (size_t i = 0; i < to.size(); ++i) bytes[at + i] = static_cast<uint8_t>(to[i]);
    return bytes;
}

Box TwoParts() {
    Box box;
    box.weight = 2.5;
    box.parts = std::vector<Part>{Part{"left", 1, Colour::Blue}, Part{"right", 2, Colour::Red}};
    box.label = "box";
    return box;
}

TEST(NrbfReport, AWholeReadReportsNothing) {
    nrbf::BindReport report;
    EXPECT_EQ(nrbf::Deserialize(nrbf::Serialize(kBox, TwoParts()), kBox, &report), TwoParts());
    EXPECT_TRUE(report.complete());
}

TEST(NrbfReport, DamagedNamesAreNamedInTheReport) {
    const auto good = nrbf::Serialize(kBox, TwoParts());
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> skipped;
        size_t parts;  // what is left of the list
    };
    const Case cases[] = {
        {"parts",
         "parus",
         {"Game.Box.parts: missing from the stream", "Game.Box.parus: not a member the game knows"},
         0},
        // The class record of the first part, which the second part points at.
        {"Game.Part", "Game.Pary", {"Game.Box.parts: a record of another class"}, 0},
        {"count",
         "coune",
         {"Game.Part.count: missing from the stream", "Game.Part.coune: not a member the game knows"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        nrbf::BindReport report;
        Box box = nrbf::Deserialize(Damaged(good, c.from, c.to), kBox, &report);
        EXPECT_EQ(box.parts ? box.parts->size() : 0u, c.parts);
        EXPECT_EQ(report.skipped, c.skipped);
        EXPECT_EQ(box.weight, 2.5) << "the rest still reads";
    }
}

TEST(NrbfReport, AValueOfAnotherKindIsNamed) {
    // "label" holds an Int32 where the table wants a string.
    Bytes s;
    s.header().library(2, "Lib");
    s.u8(5).classInfo(1, "Game.Box", {"label"}).u8(0).u8(8).i32(2).i32(42);
    s.end();
    nrbf::BindReport report;
    Box box = nrbf::Deserialize(s.data, kBox, &report);
    EXPECT_FALSE(box.label);
    EXPECT_THAT(
        report.skipped,
        ElementsAre("Game.Box.weight: missing from the stream", "Game.Box.parts: missing from the stream",
                    "Game.Box.tag: missing from the stream", "Game.Box.label: a value of another kind"));
}

TEST(NrbfReport, RecordsPastADamagedListSizeAreNamed) {
    auto bytes = nrbf::Serialize(kBox, TwoParts());
    // The list's _size and _version follow the reference to its array; both are 2.
    std::string text(bytes.begin(), bytes.end());
    const std::string sizes("\x02\x00\x00\x00\x02\x00\x00\x00", 8);
    size_t at = text.find(sizes);
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 1;
    nrbf::BindReport report;
    Box box = nrbf::Deserialize(bytes, kBox, &report);
    ASSERT_TRUE(box.parts);
    EXPECT_EQ(box.parts->size(), 1u);
    EXPECT_THAT(report.skipped, ElementsAre("Game.Box.parts: records past the list's size"));
}

// Our writer writes equal texts once: 335 parts sharing one 20,000-character name bind 6.7 MB of text
// from a stream of under 40 KB.
TEST(NrbfSharing, OurOwnWriterSharingOneLongTextReads) {
    Box box;
    box.parts.emplace();
    const std::string description(20000, 'd');
    for (int i = 0; i < 335; ++i) box.parts->push_back(Part{description, i, Colour::Red});
    auto bytes = nrbf::Serialize(kBox, box);
    EXPECT_LT(bytes.size(), 40000u);
    nrbf::BindReport report;
    EXPECT_EQ(nrbf::Deserialize(bytes, kBox, &report), box);
    EXPECT_TRUE(report.complete());
}

TEST(NrbfSharing, ManyReferencesToALongStringStayBounded) {
    // Twenty thousand parts naming one string, which then grows to a quarter megabyte: five gigabytes of
    // text to bind from a stream of under a megabyte.
    Box box;
    box.parts.emplace();
    for (int i = 0; i < 20000; ++i) box.parts->push_back(Part{"QQQQ", i, Colour::Red});
    auto small = nrbf::Serialize(kBox, box);
    std::string text(small.begin(), small.end());
    size_t at = text.find("\x04QQQQ");
    ASSERT_NE(at, std::string::npos);
    const size_t length = 256 * 1024;
    std::string prefix;
    for (size_t n = length; n; n >>= 7) prefix += static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
    text.replace(at, 5, prefix + std::string(length, 'x'));
    std::vector<uint8_t> bytes(text.begin(), text.end());
    ASSERT_LT(bytes.size(), 1u << 20);
    try {
        nrbf::Deserialize(bytes, kBox);
        FAIL() << "read";
    } catch (const nrbf::FormatError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("shares its strings too widely"));
    }
}

}  // namespace
