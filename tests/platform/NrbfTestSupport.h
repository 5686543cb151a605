/*
 * Gives the codec tests two independent views of the same data: streams put together byte by byte,
 * and C++ records with the tables that map them to such streams. A test can build a stream with
 * Bytes and the record helpers, read it through a class map and compare whole records, or check
 * the writer's output against the bytes. The helpers write only the class part of a record, so the
 * member values have to be appended after it in the order of the names.
 */
#pragma once

// Shared by the codec tests: a byte builder that spells streams out by hand (independent of the
// codec's own writer), and a few small records with their member tables.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/serial/nrbf/ClassMap.h"

namespace nrbftest {

inline constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Every method appends to data and returns the builder, so that a record can be written as one
// chain.
class Bytes {
public:
    Bytes& u8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    // The number is copied as it lies in memory, which gives the stream's low-byte-first order on
    // a little-endian machine.
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& i64(int64_t v) { return raw(&v, 8); }
    Bytes& f32(float v) { return raw(&v, 4); }
    Bytes& f64(double v) { return raw(&v, 8); }
    Bytes& raw(const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        data.insert(data.end(), b, b + n);
        return *this;
    }
    // Length-prefixed: 7 bits of the length per byte, low bits first.
    Bytes& str(std::string_view s) {
        // A length of 300 becomes 0xAC 0x02: the low seven bits, 0x2C, with the top bit set to say
        // that more follows, and then 300 >> 7, which is 2. Lengths below 128 take one byte.
        uint32_t n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            u8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<uint8_t>(n));
        return raw(s.data(), s.size());
    }
    // The root has to be the id of the object that the stream is about. After it come the header
    // id -1 and the format version, 1 and 0.
    Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // In this and the next methods the first byte is the record type, which tells a reader how to
    // go on.
    Bytes& library(int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    Bytes& string(int32_t id, std::string_view s) { return u8(6).i32(id).str(s); }
    Bytes& ref(int32_t id) { return u8(9).i32(id); }
    Bytes& null() { return u8(10); }
    Bytes& end() { return u8(11); }
    // ClassInfo: id, name, member count, member names.
    Bytes& classInfo(int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
        // The count comes from the list itself, so it cannot disagree with the names that follow.
        i32(id).str(name).i32(static_cast<int32_t>(members.size()));
        for (auto m : members) str(m);
        return *this;
    }
    Bytes& operator+=(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }

    std::vector<uint8_t> data;
};

// Starts at 1, so a zero is not one of the named values.
enum class Colour : int32_t { Red = 1, Blue = 2 };

struct Part {
    std::optional<std::string> name;
    int32_t count = 7;  // not zero, so a member the stream lacks shows up
    Colour colour = Colour::Red;
    bool operator==(const Part&) const = default;
};

// The optional members keep a missing value apart from an empty or zero one, and == sees the
// difference.
struct Box {
    double weight = 0;
    std::optional<std::vector<Part>> parts;
    std::optional<int32_t> tag;
    std::optional<std::string> label;
    bool operator==(const Box&) const = default;
};

// One member of every other wire kind.
struct Crate {
    bool fragile = false;
    float scale = 0;
    platform::DateTime made;
    std::optional<bool> sealed;
    std::optional<platform::DateTime> shipped;
    std::optional<std::vector<float>> size;
    std::optional<std::vector<int32_t>> codes;
    std::optional<Part> spare;
    bool operator==(const Crate&) const = default;
};

struct Flag {
    std::optional<bool> on;
    bool operator==(const Flag&) const = default;
};

// A list of records whose only member is itself optional.
struct Flags {
    std::optional<std::vector<Flag>> all;
    bool operator==(const Flags&) const = default;
};

// The maps below keep the address of this object. As an inline constant it is one object in all
// the tests that include the header.
inline constexpr platform::nrbf::LibraryDef kLib{"Lib"};
inline constexpr platform::nrbf::EnumDef kColour{"Colour", &kLib};
// Ties each field to its name in the stream. An enum or a nested record also passes its own
// definition, so that definition has to be declared before the table that uses it.
inline constexpr platform::nrbf::MemberDef kPartMembers[] = {
    platform::nrbf::Member<&Part::name>("name"),
    platform::nrbf::Member<&Part::count>("count"),
    platform::nrbf::Member<&Part::colour>("colour", kColour),
};
inline constexpr platform::nrbf::ClassMap<Part> kPart{"Game.Part", &kLib, kPartMembers};
inline constexpr platform::nrbf::MemberDef kBoxMembers[] = {
    platform::nrbf::Member<&Box::weight>("weight"),
    platform::nrbf::Member<&Box::parts>("parts", kPart),
    platform::nrbf::Member<&Box::tag>("tag"),
    platform::nrbf::Member<&Box::label>("label"),
};
inline constexpr platform::nrbf::ClassMap<Box> kBox{"Game.Box", &kLib, kBoxMembers};
inline constexpr platform::nrbf::MemberDef kCrateMembers[] = {
    platform::nrbf::Member<&Crate::fragile>("fragile"), platform::nrbf::Member<&Crate::scale>("scale"),
    platform::nrbf::Member<&Crate::made>("made"),       platform::nrbf::Member<&Crate::sealed>("sealed"),
    platform::nrbf::Member<&Crate::shipped>("shipped"), platform::nrbf::Member<&Crate::size>("size"),
    platform::nrbf::Member<&Crate::codes>("codes"),     platform::nrbf::Member<&Crate::spare>("spare", kPart),
};
inline constexpr platform::nrbf::ClassMap<Crate> kCrate{"Game.Crate", &kLib, kCrateMembers};
inline constexpr platform::nrbf::MemberDef kFlagMembers[] = {platform::nrbf::Member<&Flag::on>("on")};
inline constexpr platform::nrbf::ClassMap<Flag> kFlag{"Game.Flag", &kLib, kFlagMembers};
inline constexpr platform::nrbf::MemberDef kFlagsMembers[] = {
    platform::nrbf::Member<&Flags::all>("all", kFlag)};
inline constexpr platform::nrbf::ClassMap<Flags> kFlags{"Game.Flags", &kLib, kFlagsMembers};

// The name carries the element type and its library in double brackets, so it must change along
// with kPart and kLib.
inline std::string PartListName() { return "System.Collections.Generic.List`1[[Game.Part, Lib]]"; }

inline std::string NullableInt() { return "System.Nullable`1[[System.Int32, " + std::string(kMscorlib) + "]]"; }

// The class records of Box (tag absent), its list of parts and Part, with member types, as the runtime
// writes them.
inline Bytes BoxRecord(int32_t id, int32_t library) {
    Bytes b;
    b.u8(5).classInfo(id, "Game.Box", {"weight", "parts", "tag", "label"});
    // One type code for each member comes first: 0 primitive, 3 system class twice, 1 string. The
    // details follow in the same order: 6 for double, then the two class names, and nothing for
    // the string. The library of Box itself ends the record.
    b.u8(0).u8(3).u8(3).u8(1).u8(6).str(PartListName()).str(NullableInt()).i32(library);
    return b;
}

inline Bytes PartListRecord(int32_t id, int32_t library) {
    Bytes b;
    b.u8(4).classInfo(id, PartListName(), {"_items", "_size", "_version"});
    // The array is a class of the library, so its name and library id follow the codes, and then 8
    // for each of the two int32 members. Type 4 marks a system class, so no library id of its own
    // comes at the end.
    b.u8(4).u8(0).u8(0).str("Game.Part[]").i32(library).u8(8).u8(8);
    return b;
}

inline Bytes PartRecord(int32_t id, int32_t library) {
    Bytes b;
    b.u8(5).classInfo(id, "Game.Part", {"name", "count", "colour"});
    // The library id is written twice: first as part of the type of colour, then as the library of
    // Part itself.
    b.u8(1).u8(0).u8(4).u8(8).str("Colour").i32(library).i32(library);
    return b;
}

}  // namespace nrbftest
