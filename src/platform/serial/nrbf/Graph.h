#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/nrbf/Format.h"

namespace platform::nrbf {

// One member slot or array element of a decoded graph: nothing, a primitive, or a reference to an
// object of the graph (a class instance, a string or an array).
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Object };

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;  // the primitive's kind, when kind is Primitive
    uint32_t object = 0;                       // index into Graph::Objects(), when kind is Object
    // The primitive's bits: integers sign- or zero-extended, Single and Double as their IEEE bits,
    // DateTime as the stream's raw 64 bits, Char as the code point, Decimal as an index into the graph's
    // decimal texts.
    uint64_t bits = 0;

    bool IsNull() const { return kind == Kind::Null; }
    bool IsPrimitive() const { return kind == Kind::Primitive; }
    bool IsObject() const { return kind == Kind::Object; }

    // Integral, Boolean and Char primitives as a signed number (UInt64 above INT64_MAX wraps).
    int64_t AsInt64() const;
    // Any numeric primitive converted to double; Boolean gives 0 or 1.
    double AsDouble() const;
    float AsSingle() const;
    bool AsBoolean() const { return bits != 0; }
};

enum class ObjectKind : uint8_t { Class, String, Array };

// How an array object arrived: the three single-dimension shorthands, or the general BinaryArray.
enum class ArrayRecord : uint8_t { SinglePrimitive, SingleObject, SingleString, Binary };

// A member's declared type, as a class record with types gives it.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string_view className;                     // SystemClass and Class
    int32_t libraryId = 0;                          // Class
};

// The shared metadata of every object written with the same class record (and all ClassWithId
// records pointing at it).
struct ClassType {
    std::string_view name;
    int32_t libraryId = 0;  // 0 for system classes
    bool system = false;
    bool hasTypes = false;
    bool flat = false;  // every member a bare primitive: an instance holds no records
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the stream carried no member types

    // Position of a member by name, or -1. A name qualified by its declaring class ("Person+name")
    // also matches its plain form.
    int Find(std::string_view member) const;
};

struct ArrayInfo {
    ArrayRecord record = ArrayRecord::SingleObject;
    BinaryArrayType shape = BinaryArrayType::Single;
    MemberType element;
    uint32_t rank = 1;
    uint32_t dimensions = 0;  // where its lengths, then its lower bounds, start in the graph's pool
};

struct Object {
    ObjectKind kind = ObjectKind::Class;
    bool packed = false;  // Array: fixed-size primitives read straight from the stream bytes
    int32_t id = 0;
    uint32_t info = 0;    // Class: index into the class types; Array: index into the array infos
    uint32_t first = 0;   // Class: first member slot; String: byte offset of the text; Array: see Graph
    uint32_t count = 0;   // Class: members; String: byte length; Array: materialised elements
    uint32_t length = 0;  // Array: total number of elements (all dimensions)
};

struct Library {
    int32_t id = 0;
    std::string_view name;
};

// Limits that keep a hostile stream from costing more than its size justifies. Class member slots and
// the null slots of runs inside an array (not at its end) are stored one by one, so their total is
// capped; trailing null runs cost nothing.
struct ReadLimits {
    uint32_t slotsPerByte = 4;          // slots allowed per input byte,
    uint32_t slotAllowance = 1u << 16;  // on top of this fixed allowance
};

// A decoded MS-NRBF message: every object of the stream with its members or elements, references
// resolved to object indices. The text of names and strings points into the graph's own copy of the
// input (or, from ParseView, into the caller's bytes), so a Graph can be moved but not copied.
class Graph {
public:
    // Decodes a whole message (header to MessageEnd). Throws FormatError for anything malformed:
    // truncation, unknown records, bad lengths or counts, duplicate or dangling ids, invalid UTF-8. Never
    // recurses on the stream's nesting depth, and allocates in proportion to the input.
    static Graph Parse(std::span<const uint8_t> bytes, const ReadLimits& limits = {});
    // As Parse, without taking a copy: the graph's texts and packed arrays point into `bytes`, which
    // must outlive it. For a caller that is done with the graph before it lets go of the bytes.
    static Graph ParseView(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

    Graph() = default;
    Graph(Graph&&) noexcept = default;
    Graph& operator=(Graph&&) noexcept = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    uint32_t RootIndex() const { return root_; }
    const Object& Root() const { return objects_[root_]; }
    std::span<const Object> Objects() const { return objects_; }
    const Object& At(uint32_t index) const { return objects_[index]; }
    std::span<const Library> Libraries() const { return libraries_; }
    size_t InputSize() const { return bytes_.size(); }
    // Full display name of a library id, or empty when the stream never declared it.
    std::string_view LibraryName(int32_t id) const;

    // Class instances.
    std::span<const ClassType> Classes() const { return classes_; }
    const ClassType& Class(const Object& o) const { return classes_[o.info]; }
    std::span<const Value> Members(const Object& o) const { return {members_.data() + o.first, o.count}; }
    // The member named so, or nullptr when the class has no such member.
    const Value* Member(const Object& o, std::string_view name) const;

    // Strings (and Decimal primitives' texts).
    std::string_view Text(const Object& o) const {
        return {reinterpret_cast<const char*>(bytes_.data()) + o.first, o.count};
    }
    std::string_view DecimalText(const Value& v) const { return decimals_[v.bits]; }

    // Arrays. Element i for i < length; slots past the last stored element are null.
    const ArrayInfo& Array(const Object& o) const { return arrays_[o.info]; }
    // One length per dimension; the lower bounds are zeros unless the array has an *Offset shape.
    std::span<const int32_t> Lengths(const Object& o) const {
        return {dimensions_.data() + arrays_[o.info].dimensions, arrays_[o.info].rank};
    }
    std::span<const int32_t> LowerBounds(const Object& o) const {
        return {dimensions_.data() + arrays_[o.info].dimensions + arrays_[o.info].rank, arrays_[o.info].rank};
    }
    Value Element(const Object& o, uint32_t i) const {
        if (o.kind != ObjectKind::Array || i >= o.length) return {};
        if (o.packed) return PackedElement(o, i);
        return i < o.count ? elements_[o.first + i] : Value{};
    }
    // The elements an array of records, strings or bare Char and Decimal values stores (not packed).
    std::span<const Value> StoredElements(const Object& o) const { return {elements_.data() + o.first, o.count}; }
    // The bytes of a packed array, its elements' little-endian values one after the other.
    const uint8_t* PackedBytes(const Object& o) const { return bytes_.data() + o.first; }

private:
    friend class Parser;
    Value PackedElement(const Object& o, uint32_t i) const;

    std::vector<uint8_t> copy_;      // the input, when the graph keeps its own copy
    std::span<const uint8_t> bytes_;  // the input the graph's views point into
    std::vector<Object> objects_;
    std::vector<Value> members_;   // class member slots, one contiguous run per instance
    std::vector<Value> elements_;  // array elements that are not packed, one contiguous run per array
    std::vector<ClassType> classes_;
    std::vector<ArrayInfo> arrays_;
    std::vector<int32_t> dimensions_;
    std::vector<Library> libraries_;
    std::vector<std::string_view> decimals_;
    uint32_t root_ = 0;
};

}  // namespace platform::nrbf
