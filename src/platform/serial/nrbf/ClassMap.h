#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/serial/nrbf/Graph.h"

// Declarative mapping between plain C++ records and MS-NRBF class records. Each record type gets one
// member table; it alone fixes the class name, the member names, their order and their wire types, and
// both the writer and the reader work from it. A table looks like this:
//
//     constexpr nrbf::LibraryDef kGame{"Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
//     constexpr nrbf::EnumDef kColour{"Colour", &kGame};
//     constexpr nrbf::MemberDef kPartMembers[] = {
//         nrbf::Member<&Part::name>("name"),        // std::optional<std::string>: String
//         nrbf::Member<&Part::colour>("colour", kColour),
//     };
//     constexpr nrbf::ClassMap<Part> kPart{"Game.Part", &kGame, kPartMembers};
//     constexpr nrbf::MemberDef kBoxMembers[] = {
//         nrbf::Member<&Box::parts>("parts", kPart),  // std::optional<std::vector<Part>>: List<Part>
//     };
//
// Field types and what they become on the wire:
//   bool, int32_t, float, double, platform::DateTime   primitive members, in place
//   std::optional<bool | int32_t | DateTime>            nullable value types
//   std::optional<std::string>                          strings (nullopt is a null string)
//   std::optional<std::vector<float>>                   float[]
//   std::optional<std::vector<int32_t>>                 List<int>
//   std::optional<R>, with a ClassMap<R>                a reference to a record
//   std::optional<std::vector<R>>, with a ClassMap<R>   List<R>
//   an enum with an EnumDef                             the enumeration's value, in place
//
// Reading tolerates version drift: members the table does not know are skipped, members the stream
// lacks keep the value the record's default constructor gave them, numbers convert between numeric
// kinds, and a member whose value has the wrong shape keeps its default. Records are matched by class
// name whatever library the stream names. Mapped record types must not contain themselves.
namespace platform::nrbf {

// A library as the stream names it: its full display name.
struct LibraryDef {
    std::string_view name;
};

// An enumeration: full name and library (its values are Int32).
struct EnumDef {
    std::string_view name;
    const LibraryDef* library = nullptr;
};

enum class Wire : uint8_t {
    Boolean,
    Int32,
    Single,
    Double,
    DateTime,
    NullableBoolean,
    NullableInt32,
    NullableDateTime,
    String,
    SingleArray,
    Int32List,
    Object,
    ObjectList,
    Enum,
};

struct ClassDef;
struct MemberDef;

namespace detail {
class Emitter;
class Binder;
}  // namespace detail

struct MemberDef {
    std::string_view name;
    Wire wire = Wire::Int32;
    const ClassDef* classDef = nullptr;  // Object and ObjectList: the record's table
    const EnumDef* enumDef = nullptr;    // Enum
    // Object and ObjectList: writes the reference to the record or list (the writer knows every other
    // wire's field from its type alone).
    void (*write)(detail::Emitter&, const MemberDef&, const void* owner) = nullptr;
    void (*read)(detail::Binder&, const MemberDef&, void* owner, const Value&) = nullptr;
    // The field itself, whose C++ type the wire fixes (an enum's is 32 bits): what the writer and the
    // reader that fills records straight from the stream work on, ...
    void* (*field)(void* owner) = nullptr;
    // ... and for Object and ObjectList, what makes room in it: a count below zero empties the field;
    // otherwise it becomes one fresh record (Object) or `count` of them (ObjectList), and the first is
    // returned.
    void* (*place)(void* field, int64_t count) = nullptr;
};

struct ClassDef {
    std::string_view name;
    const LibraryDef* library = nullptr;  // nullptr: a system class
    std::span<const MemberDef> members;
    size_t size = 0;  // of the C++ record: the distance between two records of a list
};

// A ClassDef tied to the C++ record it describes, so a table can only be used with its own type.
template <class T>
struct ClassMap {
    constexpr ClassMap(std::string_view name, const LibraryDef* library, std::span<const MemberDef> members)
        : def{name, library, members, sizeof(T)} {}
    ClassDef def;
};

// What a bind had to leave out, so a caller can tell a record read whole from one read in part: members
// a stream's class has and the table does not know, members the table has and the stream's class lacks,
// values of a shape their member cannot take, and list slots or members holding no record of the
// table's class. Each distinct finding once, as "<class>.<member>: <why>", at most kMaxEntries of them.
struct BindReport {
    static constexpr size_t kMaxEntries = 64;
    std::vector<std::string> skipped;
    bool complete() const { return skipped.empty(); }
};

// ---- the codec entry points (Serializer.cpp) ----

// Writes the graph rooted at `root` (a record described by `def`) as one message, into `out` (cleared
// first; its capacity is reused).
void SerializeInto(std::vector<uint8_t>& out, const ClassDef& def, const void* root);
// Reads the root of `graph` into `root`. Throws FormatError when the root is not a class named
// def.name, or when the graph would cost far more to bind than its size (shared subgraphs). What was
// left out goes to `report` when one is given.
void BindRoot(const Graph& graph, const ClassDef& def, void* root, BindReport* report = nullptr);

template <class T>
std::vector<uint8_t> Serialize(const ClassMap<T>& map, const T& root) {
    std::vector<uint8_t> out;
    SerializeInto(out, map.def, &root);
    return out;
}

template <class T>
void SerializeInto(std::vector<uint8_t>& out, const ClassMap<T>& map, const T& root) {
    SerializeInto(out, map.def, &root);
}

template <class T>
T Bind(const Graph& graph, const ClassMap<T>& map, BindReport* report = nullptr) {
    T root{};
    BindRoot(graph, map.def, &root, report);
    return root;
}

// Fills `root` in one pass over the stream, with no graph in between, when the stream is laid out the
// way our writer (and the runtime's) lays out a graph of these tables: every class with its member types,
// the members in the table's order and of the table's wire types, objects in the order they were first
// referred to, strings in place when first met, each list's slots past its size null. For any other
// stream, hostile or merely written differently, it returns false and leaves `root` part-filled; the
// graph reader then decides. What it does fill is what Bind would (DirectReader.cpp), so a stream it
// takes is one Bind reads whole.
bool ReadDirect(std::span<const uint8_t> bytes, const ClassDef& def, void* root);

template <class T>
std::optional<T> DeserializeDirect(std::span<const uint8_t> bytes, const ClassMap<T>& map) {
    std::optional<T> root(std::in_place);
    if (!ReadDirect(bytes, map.def, &*root)) root.reset();
    return root;
}

// Parses and binds in one go: straight from the stream when it can, through the graph otherwise. Throws
// FormatError for any malformed stream or a root of another class.
template <class T>
T Deserialize(std::span<const uint8_t> bytes, const ClassMap<T>& map, BindReport* report = nullptr) {
    if (std::optional<T> direct = DeserializeDirect(bytes, map)) return std::move(*direct);
    return Bind(Graph::ParseView(bytes), map, report);
}

// ---- what the generated member accessors call (Serializer.cpp) ----
namespace detail {

void EmitObject(Emitter&, const ClassDef&, const void* record);  // nullptr: null
void EmitObjectList(Emitter&, const ClassDef&, bool present, const void* data, size_t count, size_t stride);

// Each returns false (leaving `out` alone) when the value has a shape that does not fit.
bool ReadBoolean(Binder&, const Value&, bool& out);
bool ReadInt32(Binder&, const Value&, int32_t& out);
bool ReadSingle(Binder&, const Value&, float& out);
bool ReadDouble(Binder&, const Value&, double& out);
bool ReadDateTime(Binder&, const Value&, DateTime& out);
bool ReadString(Binder&, const Value&, std::optional<std::string>& out);
bool ReadSingleArray(Binder&, const Value&, std::optional<std::vector<float>>& out);
bool ReadInt32List(Binder&, const Value&, std::optional<std::vector<int32_t>>& out);

enum class Shape : uint8_t { Null, Match, Mismatch };
// Whether the value is null, a record of class def.name, or something else.
Shape ObjectShape(Binder&, const Value&, const ClassDef&);
// Binds a value ObjectShape reported as Match.
void ReadObject(Binder&, const Value&, const ClassDef&, void* record);
// Notes in the bind's report that the value of member `m` of the record being bound was left out.
void NoteSkipped(Binder&, const MemberDef& m, std::string_view why);

// A List<T> as a sequence of element values.
struct ListItems {
    Shape shape = Shape::Mismatch;
    uint32_t array = 0;   // object index of the _items array
    uint32_t size = 0;    // elements to visit (stored ones only; later ones are null)
    bool cutOff = false;  // records stored past the list's size, which a damaged size leaves out
    const Value* stored = nullptr;  // the array's stored elements, unless it is packed
};
// `element` names the list's element class ("System.Int32", or a record's class name).
ListItems ReadListItems(Binder&, const Value&, std::string_view element);
Value ListElement(Binder&, const ListItems&, uint32_t i);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using type = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using type = T;
};

template <class M>
struct MemberPointer;
template <class C, class T>
struct MemberPointer<T C::*> {
    using Owner = C;
    using Field = T;
};

template <class T>
constexpr Wire PlainWire() {
    if constexpr (std::is_same_v<T, bool>)
        return Wire::Boolean;
    else if constexpr (std::is_same_v<T, int32_t>)
        return Wire::Int32;
    else if constexpr (std::is_same_v<T, float>)
        return Wire::Single;
    else if constexpr (std::is_same_v<T, double>)
        return Wire::Double;
    else if constexpr (std::is_same_v<T, DateTime>)
        return Wire::DateTime;
    else if constexpr (std::is_same_v<T, std::optional<bool>>)
        return Wire::NullableBoolean;
    else if constexpr (std::is_same_v<T, std::optional<int32_t>>)
        return Wire::NullableInt32;
    else if constexpr (std::is_same_v<T, std::optional<DateTime>>)
        return Wire::NullableDateTime;
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
        return Wire::String;
    else if constexpr (std::is_same_v<T, std::optional<std::vector<float>>>)
        return Wire::SingleArray;
    else if constexpr (std::is_same_v<T, std::optional<std::vector<int32_t>>>)
        return Wire::Int32List;
    else
        static_assert(sizeof(T) == 0, "this field type needs a ClassMap or an EnumDef, or has no wire form");
}

template <auto F, class Owner>
auto& FieldOf(const void* owner) {
    return static_cast<const Owner*>(owner)->*F;
}

// A bare value of the very kind a plain field of type V is written as, which a value nearly always is,
// stored without going through the conversions; false for any other value.
template <class V>
bool StoreExact(const Value& v, V& out) {
    if (!v.IsPrimitive()) return false;
    if constexpr (std::is_same_v<V, bool>) {
        if (v.type != PrimitiveType::Boolean) return false;
        out = v.AsBoolean();
    } else if constexpr (std::is_same_v<V, int32_t>) {
        if (v.type != PrimitiveType::Int32) return false;
        out = static_cast<int32_t>(v.bits);
    } else if constexpr (std::is_same_v<V, float>) {
        if (v.type != PrimitiveType::Single) return false;
        uint32_t bits = static_cast<uint32_t>(v.bits);
        std::memcpy(&out, &bits, sizeof out);
    } else if constexpr (std::is_same_v<V, double>) {
        if (v.type != PrimitiveType::Double) return false;
        std::memcpy(&out, &v.bits, sizeof out);
    } else {
        static_assert(std::is_same_v<V, DateTime>);
        if (v.type != PrimitiveType::DateTime ||
            (v.bits & 0x3FFF'FFFF'FFFF'FFFFull) > static_cast<uint64_t>(DateTime::MaxTicks))
            return false;
        out = DateTime::FromBinaryRaw(static_cast<int64_t>(v.bits));
    }
    return true;
}

template <class T>
constexpr bool IsExactField =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, DateTime>;

template <auto F, class Owner>
void ReadPlain(Binder& b, const MemberDef& m, void* owner, const Value& v) {
    auto& f = static_cast<Owner*>(owner)->*F;
    using T = std::remove_cvref_t<decltype(f)>;
    if constexpr (IsExactField<T>) {
        if (StoreExact(v, f)) return;
    }
    bool ok;
    if constexpr (std::is_same_v<T, bool>)
        ok = ReadBoolean(b, v, f);
    else if constexpr (std::is_same_v<T, int32_t>)
        ok = ReadInt32(b, v, f);
    else if constexpr (std::is_same_v<T, float>)
        ok = ReadSingle(b, v, f);
    else if constexpr (std::is_same_v<T, double>)
        ok = ReadDouble(b, v, f);
    else if constexpr (std::is_same_v<T, DateTime>)
        ok = ReadDateTime(b, v, f);
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
        ok = ReadString(b, v, f);
    else if constexpr (std::is_same_v<T, std::optional<std::vector<float>>>)
        ok = ReadSingleArray(b, v, f);
    else if constexpr (std::is_same_v<T, std::optional<std::vector<int32_t>>>)
        ok = ReadInt32List(b, v, f);
    else {
        // Nullable value types.
        if (v.IsNull()) {
            f.reset();
            return;
        }
        typename T::value_type value{};
        if (StoreExact(v, value)) {
            f = value;
            return;
        }
        if constexpr (std::is_same_v<T, std::optional<bool>>)
            ok = ReadBoolean(b, v, value);
        else if constexpr (std::is_same_v<T, std::optional<int32_t>>)
            ok = ReadInt32(b, v, value);
        else
            ok = ReadDateTime(b, v, value);
        if (ok) f = value;
    }
    if (!ok) NoteSkipped(b, m, "a value of another kind");
}

template <auto F, class Owner>
void* FieldAddress(void* owner) {
    return &(static_cast<Owner*>(owner)->*F);
}

// `T` is std::optional<R> or std::optional<std::vector<R>>.
template <class T>
void* PlaceRecords(void* field, int64_t count) {
    auto& f = *static_cast<T*>(field);
    if (count < 0) {
        f.reset();
        return nullptr;
    }
    using Inner = typename T::value_type;
    if constexpr (IsVector<Inner>::value) {
        return f.emplace(static_cast<size_t>(count)).data();
    } else {
        return &f.emplace();
    }
}

template <auto F, class Owner>
void ReadEnum(Binder& b, const MemberDef& m, void* owner, const Value& v) {
    auto& f = static_cast<Owner*>(owner)->*F;
    int32_t n;
    if (ReadInt32(b, v, n))
        f = static_cast<std::remove_cvref_t<decltype(f)>>(n);
    else
        NoteSkipped(b, m, "a value of another kind");
}

template <auto F, class Owner>
void WriteRecord(Emitter& e, const MemberDef& m, const void* owner) {
    const auto& f = FieldOf<F, Owner>(owner);
    using T = typename std::remove_cvref_t<decltype(f)>::value_type;
    if constexpr (IsVector<T>::value) {
        EmitObjectList(e, *m.classDef, f.has_value(), f ? static_cast<const void*>(f->data()) : nullptr,
                       f ? f->size() : 0, sizeof(typename T::value_type));
    } else {
        EmitObject(e, *m.classDef, f ? static_cast<const void*>(&*f) : nullptr);
    }
}

template <auto F, class Owner>
void ReadRecord(Binder& b, const MemberDef& m, void* owner, const Value& v) {
    auto& f = static_cast<Owner*>(owner)->*F;
    using T = typename std::remove_cvref_t<decltype(f)>::value_type;
    if constexpr (IsVector<T>::value) {
        ListItems items = ReadListItems(b, v, m.classDef->name);
        if (items.shape == Shape::Null) f.reset();
        if (items.shape == Shape::Mismatch) NoteSkipped(b, m, "not a list of its records");
        if (items.shape != Shape::Match) return;
        if (items.cutOff) NoteSkipped(b, m, "records past the list's size");
        T list;
        list.reserve(items.size);
        for (uint32_t i = 0; i < items.size; ++i) {
            Value element = items.stored ? items.stored[i] : ListElement(b, items, i);
            // A list slot without a record of the list's class has nothing to give; the list closes up
            // around it.
            Shape shape = ObjectShape(b, element, *m.classDef);
            if (shape != Shape::Match) {
                NoteSkipped(b, m,
                            shape == Shape::Null ? "an empty slot in the list" : "a record of another class");
                continue;
            }
            ReadObject(b, element, *m.classDef, &list.emplace_back());
        }
        f = std::move(list);
    } else {
        Shape shape = ObjectShape(b, v, *m.classDef);
        if (shape == Shape::Null) f.reset();
        if (shape == Shape::Mismatch) NoteSkipped(b, m, "a record of another class");
        if (shape != Shape::Match) return;
        T record{};
        ReadObject(b, v, *m.classDef, &record);
        f = std::move(record);
    }
}

}  // namespace detail

// A member whose wire form follows from its C++ type alone (primitives, date-times, nullables,
// strings, float[] and List<int>).
template <auto F, class Owner = typename detail::MemberPointer<decltype(F)>::Owner>
constexpr MemberDef Member(std::string_view name) {
    using T = typename detail::MemberPointer<decltype(F)>::Field;
    return MemberDef{name,
                     detail::PlainWire<T>(),
                     nullptr,
                     nullptr,
                     nullptr,
                     &detail::ReadPlain<F, Owner>,
                     &detail::FieldAddress<F, Owner>};
}

// An enumeration member, written in place with its value.
template <auto F, class Owner = typename detail::MemberPointer<decltype(F)>::Owner>
constexpr MemberDef Member(std::string_view name, const EnumDef& type) {
    using T = typename detail::MemberPointer<decltype(F)>::Field;
    static_assert(std::is_enum_v<T> && sizeof(T) == 4, "an EnumDef goes with a 32-bit enum field");
    return MemberDef{name,
                     Wire::Enum,
                     nullptr,
                     &type,
                     nullptr,
                     &detail::ReadEnum<F, Owner>,
                     &detail::FieldAddress<F, Owner>};
}

// A reference to a record (std::optional<R>) or a List<R> (std::optional<std::vector<R>>).
template <auto F, class Owner = typename detail::MemberPointer<decltype(F)>::Owner, class R>
constexpr MemberDef Member(std::string_view name, const ClassMap<R>& type) {
    using T = typename detail::MemberPointer<decltype(F)>::Field;
    static_assert(detail::IsOptional<T>::value,
                  "record members are std::optional<R> or std::optional<std::vector<R>>");
    using Inner = typename detail::IsOptional<T>::type;
    constexpr bool list = detail::IsVector<Inner>::value;
    if constexpr (list) {
        static_assert(std::is_same_v<typename detail::IsVector<Inner>::type, R>,
                      "the ClassMap is for another type");
    } else {
        static_assert(std::is_same_v<Inner, R>, "the ClassMap is for another type");
    }
    return MemberDef{name,
                     list ? Wire::ObjectList : Wire::Object,
                     &type.def,
                     nullptr,
                     &detail::WriteRecord<F, Owner>,
                     &detail::ReadRecord<F, Owner>,
                     &detail::FieldAddress<F, Owner>,
                     &detail::PlaceRecords<T>};
}

}  // namespace platform::nrbf
