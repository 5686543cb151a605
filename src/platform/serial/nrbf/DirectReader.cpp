// The one-pass reader: fills records from the stream as it goes, for the streams our writer makes,
// and gives up on anything else so that the graph reader can decide.
//
// What it takes is a narrow form of what the graph reader takes, and it fills from it exactly what the
// binder would, with nothing left out:
// - the header of format 1.0; a few libraries between the top-level records, each id once;
// - class records with member types, named as the table names its record, with the table's members
//   in the table's order; members of the plain wires declared as primitives of their very kind, all
//   the others as records;
// - nullable members null or typed primitives of their kind; enumerations as objects in place with
//   one Int32 "value__"; strings in place when first met and referred back to afterwards;
// - every other member null, or a reference to an object that comes later at the top level, where the
//   objects come in the order they were first referred to;
// - lists as List<T> with _items, _size and _version, their array holding a reference to one record
//   for each slot below the size and null slots above it; every empty list may share one empty array;
// - float[] and List<int> arrays as primitive arrays of Single and Int32.
// Ids met for the first time (at the header, in references and on objects in place) grow in the order
// they are met, so no two objects share one. Everything the graph reader checks on these records
// (lengths, UTF-8, date-time ranges, declared libraries, ids, the budget for strings) is checked here
// too: a stream the graph reader refuses is one this reader gives up on.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/serial/nrbf/ClassMap.h"
#include "platform/serial/nrbf/Cursor.h"
#include "platform/serial/nrbf/Utf8.h"

namespace platform::nrbf {

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kIntElement = "System.Int32";

// Thrown inside the reader for a stream it does not take; ReadDirect answers false.
struct Declined {};

[[noreturn]] void Decline() { throw Declined{}; }

bool IsPlain(Wire wire) {
    switch (wire) {
        case Wire::Boolean:
        case Wire::Int32:
        case Wire::Single:
        case Wire::Double:
        case Wire::DateTime:
            return true;
        default:
            return false;
    }
}

PrimitiveType PlainPrimitive(Wire wire) {
    switch (wire) {
        case Wire::Boolean:
            return PrimitiveType::Boolean;
        case Wire::Int32:
            return PrimitiveType::Int32;
        case Wire::Single:
            return PrimitiveType::Single;
        case Wire::Double:
            return PrimitiveType::Double;
        default:
            return PrimitiveType::DateTime;
    }
}

template <class T>
T& At(char* field) {
    return *reinterpret_cast<T*>(field);
}

class DirectReader : Cursor<DirectReader> {
public:
    explicit DirectReader(std::span<const uint8_t> bytes)
        : Cursor(bytes),
          // As the binder allows: our writer refers to equal texts, so the same text may be filled in
          // many times over.
          textBudget_(kTextAllowance + 16 * static_cast<uint64_t>(bytes.size())) {
        // Room for what a stream of this size usually refers to, so the queue rarely grows: an object
        // our writer refers to takes some thirty bytes.
        pending_.reserve(std::min<size_t>(bytes.size() / 32, 1024 * 1024) + 64);
        strings_.reserve(bytes.size() / 256 + 16);
    }

    void Run(const ClassDef& def, void* root) {
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Decline();
        int32_t rootId = I32();
        I32();  // header id
        if (I32() != 1 || I32() != 0) Decline();
        Introduce(rootId);
        Expect(rootId, Kind::Record, &def, root);
        for (;;) {
            auto record = static_cast<RecordType>(U8());
            switch (record) {
                case RecordType::BinaryLibrary:
                    Library();
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    TopClass(record);
                    break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                    TopArray(record);
                    break;
                case RecordType::MessageEnd:
                    // Every object referred to came, the root among them.
                    if (head_ != pending_.size()) Decline();
                    return;
                default:
                    Decline();
            }
        }
    }

private:
    static constexpr uint64_t kTextAllowance = 32ull << 20;

    // What an object at the top level was referred to as; and for a class, what its objects are.
    enum class Kind : uint8_t { Record, RecordList, IntList, Singles, RecordArray, IntArray, EmptyArray, Enum };

    struct Pending {
        int32_t id = 0;
        Kind kind = Kind::Record;
        uint32_t size = 0;           // RecordArray, IntArray: the list's size
        const void* type = nullptr;  // Record: its ClassDef; RecordList, RecordArray: the list's MemberDef
        void* target = nullptr;      // Record: the record; the others: the field
    };

    // A class record's metadata, checked once against what its first object was expected to be.
    struct Class {
        int32_t id = 0;  // of the record that brought it, which ClassWithId records name
        Kind kind = Kind::Record;
        const void* def = nullptr;  // Record: its ClassDef; RecordList: the element's; Enum: its EnumDef
        // Record: where its members' offsets in the C++ record start in offsets_, once the first
        // record of the class has shown them.
        uint32_t offsets = kNoOffsets;
    };
    static constexpr uint32_t kNoOffsets = std::numeric_limits<uint32_t>::max();

    struct KnownString {
        int32_t id = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    // ---- bytes ----

    friend class Cursor<DirectReader>;
    [[noreturn]] void Fail(std::string_view) const { Decline(); }

    // A text that must be `expected` (which is valid UTF-8, and so then is the text).
    void TextIs(std::string_view expected) {
        uint32_t length = Length();
        if (length != expected.size() || std::memcmp(p_, expected.data(), length) != 0) Decline();
        p_ += length;
    }
    DateTime Date() {
        Need(8);
        uint64_t bits;
        std::memcpy(&bits, p_, 8);
        p_ += 8;
        if ((bits & 0x3FFF'FFFF'FFFF'FFFFull) > static_cast<uint64_t>(DateTime::MaxTicks)) Decline();
        return DateTime::FromBinaryRaw(static_cast<int64_t>(bits));
    }
    template <class T>
    T Fixed() {
        Need(sizeof(T));
        T x;
        std::memcpy(&x, p_, sizeof(T));
        p_ += sizeof(T);
        return x;
    }

    // ---- ids ----

    // An id met for the first time must be larger than every one met before.
    void Introduce(int32_t id) {
        if (id == 0 || id == std::numeric_limits<int32_t>::min()) Decline();
        uint32_t magnitude = id < 0 ? static_cast<uint32_t>(-id) : static_cast<uint32_t>(id);
        if (magnitude <= lastId_) Decline();
        lastId_ = magnitude;
    }
    bool IsNew(int32_t id) const {
        return id != 0 && id != std::numeric_limits<int32_t>::min() &&
               (id < 0 ? static_cast<uint32_t>(-id) : static_cast<uint32_t>(id)) > lastId_;
    }
    void Expect(int32_t id, Kind kind, const void* type, void* target, uint32_t size = 0) {
        Pending& p = pending_.emplace_back();
        p.id = id;
        p.kind = kind;
        p.size = size;
        p.type = type;
        p.target = target;
    }
    // The next object referred to and not yet come, which must be the one with this id.
    Pending Arrive(int32_t id) {
        if (head_ == pending_.size() || pending_[head_].id != id) Decline();
        Pending p = pending_[head_++];
        // Those that came are dropped now and then, so the queue holds what is still to come.
        if (head_ >= 1024 && 2 * head_ >= pending_.size()) {
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        return p;
    }

    // Our writer names a library or two; a stream naming many is left to the graph reader.
    void Library() {
        int32_t id = I32();
        Text();
        if (libraries_.size() == kMaxLibraries ||
            std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end())
            Decline();
        libraries_.push_back(id);
    }
    static constexpr size_t kMaxLibraries = 16;

    // ---- class records ----

    // The class of a class record whose id was just read, by its index: the metadata a ClassWithId
    // record names, which must have been checked against what this object is expected to be, or the
    // record's own metadata, read and checked against that.
    uint32_t ClassOf(RecordType record, int32_t id, Kind kind, const void* def) {
        if (record != RecordType::ClassWithId) return NewClass(record, id, kind, def);
        uint32_t c = FindClass(I32());
        if (c == kNoClass || classes_[c].kind != kind || classes_[c].def != def) Decline();
        return c;
    }

    [[gnu::noinline]] uint32_t NewClass(RecordType record, int32_t id, Kind kind, const void* def) {
        switch (kind) {
            case Kind::Record:
                RecordMetadata(*static_cast<const ClassDef*>(def));
                break;
            case Kind::RecordList:
            case Kind::IntList:
                ListMetadata(def ? static_cast<const ClassDef*>(def)->name : kIntElement);
                break;
            default:
                EnumMetadata(*static_cast<const EnumDef*>(def));
                break;
        }
        if (record == RecordType::ClassWithMembersAndTypes) {
            int32_t library = I32();
            if (std::find(libraries_.begin(), libraries_.end(), library) == libraries_.end()) Decline();
        }
        return AddClass(Class{id, kind, def});
    }

    // The member types after the names: one byte each, then the extra information of each.
    // `primitive(i)` is the primitive kind member i must be declared as, or Null for "anything but a
    // primitive".
    template <class PrimitiveOf>
    void MemberTypes(uint32_t count, PrimitiveOf primitive) {
        Need(count);
        const uint8_t* types = p_;
        p_ += count;
        for (uint32_t i = 0; i < count; ++i) {
            if (types[i] > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Decline();
            auto type = static_cast<BinaryType>(types[i]);
            PrimitiveType want = primitive(i);
            if ((type == BinaryType::Primitive) != (want != PrimitiveType::Null)) Decline();
            switch (type) {
                case BinaryType::Primitive:
                    if (static_cast<PrimitiveType>(U8()) != want) Decline();
                    break;
                case BinaryType::PrimitiveArray:
                    ValuePrimitive();
                    break;
                case BinaryType::SystemClass:
                    Text();
                    break;
                case BinaryType::Class:
                    Text();
                    I32();
                    break;
                default:
                    break;
            }
        }
    }

    void RecordMetadata(const ClassDef& def) {
        TextIs(def.name);
        if (I32() != static_cast<int32_t>(def.members.size())) Decline();
        for (const MemberDef& m : def.members) TextIs(m.name);
        MemberTypes(static_cast<uint32_t>(def.members.size()), [&](uint32_t i) {
            Wire wire = def.members[i].wire;
            return IsPlain(wire) ? PlainPrimitive(wire) : PrimitiveType::Null;
        });
    }

    void ListMetadata(std::string_view element) {
        // Named as the binder knows a list of these elements.
        uint32_t length = Length();
        std::string_view name(reinterpret_cast<const char*>(p_), length);
        if (!name.starts_with(kListPrefix) || name.substr(kListPrefix.size(), element.size()) != element ||
            name.substr(kListPrefix.size() + element.size(), 1) != "," || !IsValidUtf8(name))
            Decline();
        p_ += length;
        if (I32() != 3) Decline();
        TextIs("_items");
        TextIs("_size");
        TextIs("_version");
        MemberTypes(3, [](uint32_t i) { return i == 0 ? PrimitiveType::Null : PrimitiveType::Int32; });
    }

    void EnumMetadata(const EnumDef& def) {
        TextIs(def.name);
        if (I32() != 1) Decline();
        TextIs("value__");
        MemberTypes(1, [](uint32_t) { return PrimitiveType::Int32; });
    }

    // Metadata by the id that brought it: a small open-addressed table, consulted once per object.
    static constexpr uint32_t kNoClass = std::numeric_limits<uint32_t>::max();
    uint32_t FindClass(int32_t id) const {
        if (classSlots_.empty()) return kNoClass;
        size_t mask = classSlots_.size() - 1;
        for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            uint32_t at = classSlots_[i];
            if (at == 0) return kNoClass;
            if (classes_[at - 1].id == id) return at - 1;
        }
    }
    uint32_t AddClass(const Class& c) {
        classes_.push_back(c);
        if (2 * classes_.size() > classSlots_.size()) {
            classSlots_.assign(std::bit_ceil(std::max<size_t>(64, 4 * classes_.size())), 0);
            for (uint32_t k = 0; k < classes_.size(); ++k) Slot(classes_[k].id) = k + 1;
        } else {
            Slot(c.id) = static_cast<uint32_t>(classes_.size());
        }
        return static_cast<uint32_t>(classes_.size() - 1);
    }
    uint32_t& Slot(int32_t id) {
        size_t mask = classSlots_.size() - 1;
        size_t i = Hash(id) & mask;
        while (classSlots_[i] != 0) i = (i + 1) & mask;
        return classSlots_[i];
    }
    static size_t Hash(int32_t id) { return static_cast<uint32_t>(id) * 0x9E3779B1u >> 8; }

    void TopClass(RecordType record) {
        int32_t id = I32();
        Pending p = Arrive(id);
        switch (p.kind) {
            case Kind::Record: {
                const auto& def = *static_cast<const ClassDef*>(p.type);
                Class& c = classes_[ClassOf(record, id, Kind::Record, &def)];
                if (c.offsets == kNoOffsets) {
                    // Each member sits at the same place in every record of one C++ type.
                    c.offsets = static_cast<uint32_t>(offsets_.size());
                    for (const MemberDef& m : def.members)
                        offsets_.push_back(static_cast<uint32_t>(static_cast<char*>(m.field(p.target)) -
                                                                 static_cast<char*>(p.target)));
                }
                Members(def, static_cast<char*>(p.target), offsets_.data() + c.offsets);
                break;
            }
            case Kind::RecordList:
                ClassOf(record, id, Kind::RecordList, static_cast<const MemberDef*>(p.type)->classDef);
                List(p);
                break;
            case Kind::IntList:
                ClassOf(record, id, Kind::IntList, nullptr);
                List(p);
                break;
            default:
                Decline();
        }
    }

    // A list's three members: the reference to its array, its size and its version.
    void List(const Pending& list) {
        if (U8() != static_cast<uint8_t>(RecordType::MemberReference)) Decline();
        int32_t items = I32();
        int32_t size = Count("list size");
        I32();  // _version
        bool records = list.kind == Kind::RecordList;
        if (size == 0) {
            // Empty lists share an empty array, which the first of them brings in. The ids of these
            // arrays are positive, as our writer's are, and grow as they come.
            if (items < 0) Decline();
            if (IsNew(items)) {
                Introduce(items);
                Expect(items, Kind::EmptyArray, nullptr, nullptr);
                emptyArrays_.push_back(items);
            } else if (!std::binary_search(emptyArrays_.begin(), emptyArrays_.end(), items)) {
                Decline();
            }
            if (records) {
                static_cast<const MemberDef*>(list.type)->place(list.target, 0);
            } else {
                static_cast<std::optional<std::vector<int32_t>>*>(list.target)->emplace();
            }
            return;
        }
        Introduce(items);
        Expect(items, records ? Kind::RecordArray : Kind::IntArray, list.type, list.target,
               static_cast<uint32_t>(size));
    }

    // The members of one record, in the table's order. Nothing read here adds offsets.
    void Members(const ClassDef& def, char* record, const uint32_t* offsets) {
        for (size_t i = 0; i < def.members.size(); ++i) {
            const MemberDef& m = def.members[i];
            char* field = record + offsets[i];
            switch (m.wire) {
                case Wire::Boolean:
                    At<bool>(field) = U8() != 0;
                    break;
                case Wire::Int32:
                    At<int32_t>(field) = I32();
                    break;
                case Wire::Single:
                    At<float>(field) = Fixed<float>();
                    break;
                case Wire::Double:
                    At<double>(field) = Fixed<double>();
                    break;
                case Wire::DateTime:
                    At<DateTime>(field) = Date();
                    break;
                case Wire::NullableBoolean:
                    Nullable(At<std::optional<bool>>(field), PrimitiveType::Boolean);
                    break;
                case Wire::NullableInt32:
                    Nullable(At<std::optional<int32_t>>(field), PrimitiveType::Int32);
                    break;
                case Wire::NullableDateTime:
                    Nullable(At<std::optional<DateTime>>(field), PrimitiveType::DateTime);
                    break;
                case Wire::String:
                    String(At<std::optional<std::string>>(field));
                    break;
                case Wire::SingleArray:
                    Later(At<std::optional<std::vector<float>>>(field), Kind::Singles);
                    break;
                case Wire::Int32List:
                    Later(At<std::optional<std::vector<int32_t>>>(field), Kind::IntList);
                    break;
                case Wire::Object:
                case Wire::ObjectList:
                    LaterRecords(m, field);
                    break;
                case Wire::Enum:
                    Enum(m, field);
                    break;
            }
        }
    }

    template <class T>
    void Nullable(std::optional<T>& f, PrimitiveType type) {
        uint8_t r = U8();
        if (r == static_cast<uint8_t>(RecordType::ObjectNull)) {
            f.reset();
            return;
        }
        if (r != static_cast<uint8_t>(RecordType::MemberPrimitiveTyped) || U8() != static_cast<uint8_t>(type))
            Decline();
        if constexpr (std::is_same_v<T, bool>)
            f = U8() != 0;
        else if constexpr (std::is_same_v<T, int32_t>)
            f = I32();
        else
            f = Date();
    }

    void String(std::optional<std::string>& f) {
        uint8_t r = U8();
        if (r == static_cast<uint8_t>(RecordType::ObjectNull)) {
            f.reset();
            return;
        }
        std::string_view text;
        if (r == static_cast<uint8_t>(RecordType::BinaryObjectString)) {
            int32_t id = I32();
            Introduce(id);
            text = Text();
            strings_.push_back(KnownString{id, static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(text.data()) - begin_),
                                    static_cast<uint32_t>(text.size())});
        } else if (r == static_cast<uint8_t>(RecordType::MemberReference)) {
            // Back to a string met before; strings come in the order of their ids.
            int32_t id = I32();
            auto it = std::lower_bound(strings_.begin(), strings_.end(), id,
                                       [](const KnownString& t, int32_t want) { return t.id < want; });
            if (it == strings_.end() || it->id != id) Decline();
            text = std::string_view(reinterpret_cast<const char*>(begin_) + it->offset, it->length);
        } else {
            Decline();
        }
        if (text.size() > textBudget_) Decline();
        textBudget_ -= text.size();
        f.emplace(text);
    }

    // A member whose object comes later at the top level: null, or a reference to an id met for the
    // first time.
    template <class T>
    void Later(T& f, Kind kind) {
        uint8_t r = U8();
        if (r == static_cast<uint8_t>(RecordType::ObjectNull)) {
            f.reset();
            return;
        }
        if (r != static_cast<uint8_t>(RecordType::MemberReference)) Decline();
        int32_t id = I32();
        Introduce(id);
        Expect(id, kind, nullptr, &f);
    }

    void LaterRecords(const MemberDef& m, char* field) {
        uint8_t r = U8();
        if (r == static_cast<uint8_t>(RecordType::ObjectNull)) {
            m.place(field, -1);
            return;
        }
        if (r != static_cast<uint8_t>(RecordType::MemberReference)) Decline();
        int32_t id = I32();
        Introduce(id);
        if (m.wire == Wire::Object)
            Expect(id, Kind::Record, m.classDef, m.place(field, 0));
        else
            Expect(id, Kind::RecordList, &m, field);
    }

    void Enum(const MemberDef& m, char* field) {
        auto r = static_cast<RecordType>(U8());
        if (r != RecordType::ClassWithId && r != RecordType::ClassWithMembersAndTypes &&
            r != RecordType::SystemClassWithMembersAndTypes)
            Decline();
        int32_t id = I32();
        Introduce(id);
        ClassOf(r, id, Kind::Enum, m.enumDef);
        int32_t value = I32();
        std::memcpy(field, &value, sizeof value);
    }

    // ---- arrays ----

    void TopArray(RecordType record) {
        int32_t id = I32();
        Pending p = Arrive(id);
        if (record == RecordType::ArraySinglePrimitive) {
            uint32_t length = static_cast<uint32_t>(Count("array length"));
            PrimitiveType type = ValuePrimitive();
            PrimitiveType want = p.kind == Kind::Singles ? PrimitiveType::Single : PrimitiveType::Int32;
            if (type != want || (p.kind == Kind::EmptyArray && length != 0)) Decline();
            if (p.kind != Kind::Singles && p.kind != Kind::IntArray && p.kind != Kind::EmptyArray) Decline();
            if (length > Left() / 4) Decline();
            if (p.kind == Kind::Singles) {
                auto& f = *static_cast<std::optional<std::vector<float>>*>(p.target);
                if (length) std::memcpy(f.emplace(length).data(), p_, length * sizeof(float));
                else f.emplace();
            } else if (p.kind == Kind::IntArray) {
                // The slots past the list's size are spare capacity.
                if (p.size > length) Decline();
                auto& f = *static_cast<std::optional<std::vector<int32_t>>*>(p.target);
                std::memcpy(f.emplace(p.size).data(), p_, p.size * sizeof(int32_t));
            }
            p_ += length * 4;
            return;
        }
        if (p.kind != Kind::RecordArray && p.kind != Kind::EmptyArray) Decline();
        if (U8() != static_cast<uint8_t>(BinaryArrayType::Single) || Count("array rank") != 1) Decline();
        uint32_t length = static_cast<uint32_t>(Count("array length"));
        if (p.kind == Kind::EmptyArray) {
            // Records are in slots, not in place as primitives would be.
            MemberTypes(1, [](uint32_t) { return PrimitiveType::Null; });
            if (length != 0) Decline();
            return;
        }
        // An array of the list's records, as our writer names its element type.
        const auto& m = *static_cast<const MemberDef*>(p.type);
        uint8_t element = U8();
        if (element == static_cast<uint8_t>(BinaryType::Class)) {
            TextIs(m.classDef->name);
            I32();
        } else if (element == static_cast<uint8_t>(BinaryType::SystemClass)) {
            TextIs(m.classDef->name);
        } else {
            Decline();
        }
        // A reference takes five bytes: no more records are made than the stream can refer to.
        if (p.size > length || p.size > Left() / 5) Decline();
        auto* first = static_cast<char*>(m.place(p.target, p.size));
        for (uint32_t i = 0; i < p.size; ++i) {
            if (U8() != static_cast<uint8_t>(RecordType::MemberReference)) Decline();
            int32_t element = I32();
            Introduce(element);
            Expect(element, Kind::Record, m.classDef, first + static_cast<size_t>(i) * m.classDef->size);
        }
        for (uint32_t left = length - p.size; left > 0;) {
            uint32_t nulls;
            switch (static_cast<RecordType>(U8())) {
                case RecordType::ObjectNull:
                    nulls = 1;
                    break;
                case RecordType::ObjectNullMultiple256:
                    nulls = U8();
                    break;
                case RecordType::ObjectNullMultiple:
                    nulls = static_cast<uint32_t>(I32());
                    break;
                default:
                    Decline();
            }
            if (nulls < 1 || nulls > left) Decline();
            left -= nulls;
        }
    }

    uint64_t textBudget_;
    uint32_t lastId_ = 0;
    std::vector<Pending> pending_;
    size_t head_ = 0;
    std::vector<KnownString> strings_;
    std::vector<int32_t> emptyArrays_;
    std::vector<int32_t> libraries_;
    std::vector<Class> classes_;
    std::vector<uint32_t> classSlots_;
    std::vector<uint32_t> offsets_;
};

}  // namespace

bool ReadDirect(std::span<const uint8_t> bytes, const ClassDef& def, void* root) {
    try {
        DirectReader(bytes).Run(def, root);
        return true;
    } catch (const Declined&) {
        return false;
    }
}

}  // namespace platform::nrbf
