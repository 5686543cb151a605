#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/NrbfTestSupport.h"
#include "platform/serial/nrbf/ClassMap.h"
#include "platform/serial/nrbf/Graph.h"

using namespace nrbftest;
namespace nrbf = platform::nrbf;

namespace {

Crate FullCrate() {
    Crate crate;
    crate.fragile = true;
    crate.scale = -1.5f;
    crate.made = platform::DateTime(2024, 1, 2, 3, 4, 5, platform::DateTimeKind::Local);
    crate.sealed = false;
    crate.shipped = platform::DateTime(2024, 2, 3, 4, 5, 6, platform::DateTimeKind::Utc);
    crate.size = std::vector<float>{1, 2};
    crate.codes = std::vector<int32_t>{1, 2, 3, 4, 5};
    crate.spare = Part{"spare", 3, Colour::Blue};
    return crate;
}

Box FiveParts() {
    Box box;
    box.weight = 2.5;
    box.parts.emplace();
    // Equal names are written once and referred back to.
    for (int i = 0; i < 5; ++i) box.parts->push_back(Part{i % 2 ? "odd" : "even", i, Colour::Blue});
    box.tag = 9;
    box.label = "";
    return box;
}

// Whatever the one-pass reader takes, it reads as the graph reader does, with nothing left out.
template <class T>
void ExpectSameAsGraph(const std::vector<uint8_t>& bytes, const nrbf::ClassMap<T>& map, const T& direct) {
    nrbf::BindReport report;
    T graph = nrbf::Bind(nrbf::Graph::ParseView(bytes), map, &report);
    EXPECT_TRUE(report.complete()) << report.skipped.front();
    // Written out, as date-time kinds and float bits only compare that way.
    EXPECT_EQ(nrbf::Serialize(map, direct), nrbf::Serialize(map, graph));
}

TEST(NrbfDirect, OurOwnStreamsAreReadInOnePass) {
    auto check = [](const auto& map, const auto& record) {
        auto bytes = nrbf::Serialize(map, record);
        auto direct = nrbf::DeserializeDirect(bytes, map);
        ASSERT_TRUE(direct) << "left to the graph reader";
        EXPECT_TRUE(*direct == record);
        EXPECT_EQ(nrbf::Serialize(map, *direct), bytes);
    };
    {
        SCOPED_TRACE("every member set");
        check(kCrate, FullCrate());
    }
    {
        SCOPED_TRACE("every member null");
        check(kCrate, Crate{});
    }
    {
        SCOPED_TRACE("a list with spare capacity and shared texts");
        check(kBox, FiveParts());
    }
    {
        // Empty lists share one empty array.
        SCOPED_TRACE("empty lists");
        Flags flags;
        flags.all.emplace();
        check(kFlags, flags);
        Box empty;
        empty.parts.emplace();
        check(kBox, empty);
    }
}

TEST(NrbfDirect, DamagedStreamsAreReadAsTheGraphReaderReadsThem) {
    const std::vector<uint8_t> crate = nrbf::Serialize(kCrate, FullCrate());
    const std::vector<uint8_t> box = nrbf::Serialize(kBox, FiveParts());
    std::mt19937 random(4321);
    int taken = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        auto bytes = trial % 2 ? crate : box;
        for (int i = 0, flips = 1 + trial % 3; i < flips; ++i)
            bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        if (trial % 2) {
            if (auto direct = nrbf::DeserializeDirect(bytes, kCrate)) {
                ++taken;
                ExpectSameAsGraph(bytes, kCrate, *direct);
            }
        } else if (auto direct = nrbf::DeserializeDirect(bytes, kBox)) {
            ++taken;
            ExpectSameAsGraph(bytes, kBox, *direct);
        }
        if (HasFailure()) {
            ADD_FAILURE() << "trial " << trial;
            return;
        }
    }
    // Flips in values (numbers, texts, dates) keep the layout: those are the streams compared.
    EXPECT_GT(taken, 2000);
}

TEST(NrbfDirect, StreamsLaidOutOtherwiseAreLeftToTheGraphReader) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(const std::vector<uint8_t>&)> graph;  // what the graph reader makes of it
    };
    std::vector<Case> cases;

    // One part referred to by both slots of the list: the graph reader gives it twice and says so.
    Bytes shared;
    shared.header().library(2, "Lib");
    shared += BoxRecord(1, 2);
    shared.f64(0).ref(3).null().null();
    shared += PartListRecord(3, 2);
    shared.ref(4).i32(2).i32(2);
    shared.u8(7).i32(4).u8(0).i32(1).i32(4).u8(4).str("Game.Part").i32(2).ref(5).ref(5).u8(13).u8(2);
    shared += PartRecord(5, 2);
    shared.string(6, "one").i32(1).u8(5).classInfo(-7, "Colour", {"value__"}).u8(0).u8(8).i32(2).i32(1);
    shared.end();
    cases.push_back({"a record in two places", shared, [](const std::vector<uint8_t>& bytes) {
                         nrbf::BindReport report;
                         Box box = nrbf::Deserialize(bytes, kBox, &report);
                         ASSERT_TRUE(box.parts);
                         EXPECT_EQ(box.parts->size(), 2u);
                         EXPECT_FALSE(report.complete());
                     }});

    // The label refers to a string that comes after the box.
    Bytes later;
    later.header().library(2, "Lib");
    later += BoxRecord(1, 2);
    later.f64(0).null().null().ref(3);
    later.string(3, "later").end();
    cases.push_back({"a string referred to before it comes", later, [](const std::vector<uint8_t>& bytes) {
                         EXPECT_EQ(nrbf::Deserialize(bytes, kBox).label, "later");
                     }});

    // A list of a hundred million parts with nothing behind it: no room is made for them.
    Bytes huge;
    huge.header().library(2, "Lib");
    huge += BoxRecord(1, 2);
    huge.f64(0).ref(3).null().null();
    huge += PartListRecord(3, 2);
    huge.ref(4).i32(100'000'000).i32(100'000'000);
    huge.u8(7).i32(4).u8(0).i32(1).i32(100'000'000).u8(4).str("Game.Part").i32(2).ref(5);
    cases.push_back({"a list larger than the stream", huge, [](const std::vector<uint8_t>& bytes) {
                         EXPECT_THROW(nrbf::Deserialize(bytes, kBox), nrbf::FormatError);
                     }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(nrbf::DeserializeDirect(c.bytes.data, kBox));
        c.graph(c.bytes.data);
    }
}

}  // namespace
