#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/serial/nrbf/ClassMap.h"
#include "platform/serial/nrbf/RecordWriter.h"

namespace platform::nrbf {
namespace detail {

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kNullablePrefix = "System.Nullable`1[[";
constexpr std::string_view kArgumentEnd = "]]";

// Capacity a List<T> has after `count` one-by-one additions from empty: 0, then 4, doubling. The
// array written for the list is this long, its tail null.
uint32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    uint64_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<uint32_t>(std::min<uint64_t>(capacity, std::numeric_limits<int32_t>::max()));
}

std::string_view LibraryName(const LibraryDef* library) { return library ? library->name : kSystemLibrary; }

}  // namespace

// Writes one graph. Objects a member refers to are queued and written after the object that holds
// the member, first referred first written; every object, string, array and library takes the next
// id when it is first met, enumeration values a negative one. As in the runtime's own writer, meeting
// an object or string again also uses up an id (unless it was the very last one met), so a file the
// runtime wrote comes back byte for byte.
class Emitter {
public:
    explicit Emitter(std::vector<uint8_t>& out) : w(out), room_(ThreadRoom()), queue(room_.queue) {
        queue.clear();
        room_.offsets.clear();
        // A new generation leaves every string slot of the last message stale at once.
        if (++room_.generation == 0) {
            for (StringSlot& slot : room_.strings) slot.generation = 0;
            room_.generation = 1;
        }
    }

    enum class Job : uint8_t { Record, RecordList, RecordArray, IntList, IntArray, Singles };
    struct Pending {
        Job job = Job::Record;
        int32_t id = 0;
        const ClassDef* def = nullptr;
        const void* data = nullptr;
        uint32_t count = 0;
        uint32_t capacity = 0;
        size_t stride = 0;
    };

    // What a metadata id or a shared array id is remembered for.
    enum class Key : uint8_t {
        Record,
        Enum,
        RecordList,
        IntList,
        EmptyRecordArray,
        EmptyIntArray,
        Empty = 0xFF
    };

    void Run(const ClassDef& def, const void* root) {
        w.Header(1, -1);
        nextId = 2;
        lastMet = 1;
        Queue(Job::Record, 1, &def, root, 0, 0, 0);
        for (size_t i = 0; i < queue.size(); ++i) {
            Pending p = queue[i];  // the queue grows while this one is written
            switch (p.job) {
                case Job::Record:
                    WriteRecord(p);
                    break;
                case Job::RecordList:
                    WriteList(p, false);
                    break;
                case Job::IntList:
                    WriteList(p, true);
                    break;
                case Job::RecordArray:
                    WriteRecordArray(p);
                    break;
                case Job::IntArray:
                    WriteIntArray(p);
                    break;
                case Job::Singles:
                    WriteSingles(p);
                    break;
            }
        }
        w.MessageEnd();
    }

    int32_t Schedule(Job job, const ClassDef* def, const void* data, size_t count, size_t stride) {
        int32_t id = Meet();
        Queue(job, id, def, data, static_cast<uint32_t>(count), ListCapacity(count), stride);
        return id;
    }
    void Queue(Job job, int32_t id, const ClassDef* def, const void* data, uint32_t count, uint32_t capacity,
               size_t stride) {
        // Filled in place rather than copied in from a temporary, which stalls on every object.
        Pending& p = queue.emplace_back();
        p.job = job;
        p.id = id;
        p.def = def;
        p.data = data;
        p.count = count;
        p.capacity = capacity;
        p.stride = stride;
    }

    int32_t EnsureLibrary(const LibraryDef* library) {
        if (!library) return 0;
        for (const auto& [lib, id] : libraries)
            if (lib == library) return id;
        int32_t id = Meet();
        w.Library(id, library->name);
        libraries.emplace_back(library, id);
        return id;
    }

    // Metadata ids, keyed by the table (or enum) and what was written for it. A small open-addressed
    // table: the same few keys are looked up once per object.
    struct Slot {
        const void* key = nullptr;
        Key kind = Key::Empty;
        int32_t id = 0;
        uint32_t plan = 0;  // Record: where the offsets of its members start in the room's offsets
    };
    const Slot* Find(const void* key, Key kind) const {
        size_t mask = slots.size() - 1;
        for (size_t i = Hash(key, kind) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots[i];
            if (s.kind == Key::Empty) return nullptr;
            if (s.key == key && s.kind == kind) return &s;
        }
    }
    int32_t Lookup(const void* key, Key kind) const {
        const Slot* s = Find(key, kind);
        return s ? s->id : 0;
    }
    void Remember(const void* key, Key kind, int32_t id, uint32_t plan = 0) {
        if (2 * (used + 1) > slots.size()) {
            std::vector<Slot> old(slots.size() * 2);
            old.swap(slots);
            used = 0;
            for (const Slot& s : old)
                if (s.kind != Key::Empty) Remember(s.key, s.kind, s.id, s.plan);
        }
        size_t mask = slots.size() - 1;
        size_t i = Hash(key, kind) & mask;
        while (slots[i].kind != Key::Empty) i = (i + 1) & mask;
        slots[i] = Slot{key, kind, id, plan};
        ++used;
    }

    // The id a text was first written under, 0 if it is new (the caller sets it). Equal texts are
    // written once and referred to afterwards, as the runtime does for the one object a literal is.
    int32_t& StringId(std::string_view text) {
        auto& strings = room_.strings;
        const uint32_t generation = room_.generation;
        if (2 * (stringsUsed + 1) > strings.size()) {
            std::vector<StringSlot> old(std::max<size_t>(64, strings.size() * 2));
            old.swap(strings);
            stringsUsed = 0;
            for (const StringSlot& s : old)
                if (s.generation == generation) PlaceString(s) = s;
        }
        uint64_t hash = HashText(text);
        size_t mask = strings.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            StringSlot& s = strings[i];
            if (s.generation != generation) {
                s = StringSlot{hash, text, 0, generation};
                ++stringsUsed;
                return s.id;
            }
            if (s.hash == hash && s.text == text) return s.id;
        }
    }

    // The id of an object or string met for the first time.
    int32_t Meet() {
        lastMet = nextId;
        return nextId++;
    }
    // One met before: the runtime spends an id on the lookup all the same, unless it met the very same
    // one just before.
    void MeetAgain(int32_t id) {
        if (id != lastMet) ++nextId;
        lastMet = id;
    }

    RecordWriter w;
    int32_t nextId = 1;
    int32_t lastMet = 0;  // the object or string the last lookup was for (enumeration values aside)

    // A string member: null, the text in place when first met, a reference back to it afterwards.
    void String(const std::optional<std::string>& text) {
        if (!text) {
            w.Null();
            return;
        }
        int32_t& id = StringId(*text);
        if (id != 0) {
            MeetAgain(id);
            w.Reference(id);
            return;
        }
        id = Meet();
        w.ObjectString(id, *text);
    }

    // Enumeration values are written in place, as nested objects with ids below zero.
    void Enum(const EnumDef& def, int32_t value) {
        int32_t id = -(nextId++);
        int32_t meta = Lookup(&def, Key::Enum);
        if (meta == 0) {
            int32_t library = EnsureLibrary(def.library);
            w.Record(def.library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
            w.Int32(id);
            w.Name(def.name);
            w.Int32(1);
            w.Text("value__");
            w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
            w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
            if (def.library) w.Int32(library);
            Remember(&def, Key::Enum, id);
        } else {
            w.Record(RecordType::ClassWithId);
            w.Int32(id);
            w.Int32(meta);
        }
        w.Int32(value);
    }

    void DateTimeValue(const DateTime& v) { w.UInt64(static_cast<uint64_t>(v.ToBinaryRaw())); }

    template <class T>
    void Nullable(const std::optional<T>& v, PrimitiveType type) {
        if (!v) {
            w.Null();
            return;
        }
        w.Record(RecordType::MemberPrimitiveTyped);
        w.Byte(static_cast<uint8_t>(type));
        if constexpr (std::is_same_v<T, bool>)
            w.Byte(*v ? 1 : 0);
        else if constexpr (std::is_same_v<T, int32_t>)
            w.Int32(*v);
        else
            DateTimeValue(*v);
    }

private:
    struct StringSlot {
        uint64_t hash = 0;
        std::string_view text;
        int32_t id = 0;
        uint32_t generation = 0;  // the message the slot was filled in; any other: empty
    };
    StringSlot& PlaceString(const StringSlot& s) {
        auto& strings = room_.strings;
        size_t mask = strings.size() - 1;
        size_t i = s.hash & mask;
        while (strings[i].generation == room_.generation) i = (i + 1) & mask;
        ++stringsUsed;
        return strings[i];
    }
    size_t stringsUsed = 0;

    // What the emitters of one thread keep from one message to the next: the queue and the string
    // table keep their room, as the station is saved every few seconds and its graph changes little
    // between saves; and the offsets of each record's members within its C++ type, worked out from the
    // first record of each table in a message.
    struct Room {
        std::vector<Pending> queue;
        std::vector<StringSlot> strings;
        uint32_t generation = 0;
        std::vector<uint32_t> offsets;
    };
    static Room& ThreadRoom() {
        thread_local Room room;
        return room;
    }
    Room& room_;

    // Equal texts must find each other; a short text is hashed a word at a time.
    static uint64_t HashText(std::string_view text) {
        uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
        size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
        }
        uint64_t tail = 0;
        std::memcpy(&tail, text.data() + i, text.size() - i);
        h = (h ^ tail) * 0x94D049BB133111EBull;
        return h ^ (h >> 32);
    }

    template <class T>
    static const T& As(const char* field) {
        return *reinterpret_cast<const T*>(field);
    }

    // Where each member of the table sits in its C++ record: the same in every record of the type.
    uint32_t Plan(const ClassDef& def, const void* record) {
        auto& offsets = room_.offsets;
        auto plan = static_cast<uint32_t>(offsets.size());
        // Only the field's address is taken.
        void* owner = const_cast<void*>(record);
        for (const MemberDef& m : def.members)
            offsets.push_back(static_cast<uint32_t>(static_cast<char*>(m.field(owner)) - static_cast<char*>(owner)));
        return plan;
    }

    void Member(const MemberDef& m, const char* f, const void* owner) {
        switch (m.wire) {
            case Wire::Boolean:
                w.Byte(As<bool>(f) ? 1 : 0);
                break;
            case Wire::Int32:
                w.Int32(As<int32_t>(f));
                break;
            case Wire::Single:
                w.Single(As<float>(f));
                break;
            case Wire::Double:
                w.Double(As<double>(f));
                break;
            case Wire::DateTime:
                DateTimeValue(As<DateTime>(f));
                break;
            case Wire::NullableBoolean:
                Nullable(As<std::optional<bool>>(f), PrimitiveType::Boolean);
                break;
            case Wire::NullableInt32:
                Nullable(As<std::optional<int32_t>>(f), PrimitiveType::Int32);
                break;
            case Wire::NullableDateTime:
                Nullable(As<std::optional<DateTime>>(f), PrimitiveType::DateTime);
                break;
            case Wire::String:
                String(As<std::optional<std::string>>(f));
                break;
            case Wire::SingleArray: {
                const auto& values = As<std::optional<std::vector<float>>>(f);
                if (!values)
                    w.Null();
                else
                    w.Reference(Schedule(Job::Singles, nullptr, values->data(), values->size(), sizeof(float)));
                break;
            }
            case Wire::Int32List: {
                const auto& values = As<std::optional<std::vector<int32_t>>>(f);
                if (!values)
                    w.Null();
                else
                    w.Reference(Schedule(Job::IntList, nullptr, values->data(), values->size(), sizeof(int32_t)));
                break;
            }
            case Wire::Enum: {
                int32_t value;
                std::memcpy(&value, f, sizeof value);
                Enum(*m.enumDef, value);
                break;
            }
            case Wire::Object:
            case Wire::ObjectList:
                m.write(*this, m, owner);
                break;
        }
    }
    static size_t Hash(const void* key, Key kind) {
        uint64_t x = reinterpret_cast<uintptr_t>(key) ^ (static_cast<uint64_t>(kind) * 0x9E3779B97F4A7C15ull);
        x ^= x >> 29;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 32;
        return static_cast<size_t>(x);
    }

    static BinaryType TypeOf(const MemberDef& m) {
        switch (m.wire) {
            case Wire::Boolean:
            case Wire::Int32:
            case Wire::Single:
            case Wire::Double:
            case Wire::DateTime:
                return BinaryType::Primitive;
            case Wire::String:
                return BinaryType::String;
            case Wire::SingleArray:
                return BinaryType::PrimitiveArray;
            case Wire::Object:
                return m.classDef->library ? BinaryType::Class : BinaryType::SystemClass;
            case Wire::Enum:
                return m.enumDef->library ? BinaryType::Class : BinaryType::SystemClass;
            default:
                return BinaryType::SystemClass;  // nullables and lists
        }
    }

    void NullableName(std::string_view valueType, bool present) {
        if (present)
            w.Text(valueType);
        else
            w.Text({kNullablePrefix, valueType, ", ", kSystemLibrary, kArgumentEnd});
    }

    void ExtraInfo(const MemberDef& m, const char* f) {
        auto primitive = [&](PrimitiveType t) { w.Byte(static_cast<uint8_t>(t)); };
        auto classInfo = [&](std::string_view name, const LibraryDef* library) {
            w.Text(name);
            if (library) w.Int32(EnsureLibrary(library));
        };
        switch (m.wire) {
            case Wire::Boolean:
                primitive(PrimitiveType::Boolean);
                break;
            case Wire::Int32:
                primitive(PrimitiveType::Int32);
                break;
            case Wire::Single:
                primitive(PrimitiveType::Single);
                break;
            case Wire::Double:
                primitive(PrimitiveType::Double);
                break;
            case Wire::DateTime:
                primitive(PrimitiveType::DateTime);
                break;
            case Wire::NullableBoolean:
                NullableName("System.Boolean", As<std::optional<bool>>(f).has_value());
                break;
            case Wire::NullableInt32:
                NullableName("System.Int32", As<std::optional<int32_t>>(f).has_value());
                break;
            case Wire::NullableDateTime:
                NullableName("System.DateTime", As<std::optional<DateTime>>(f).has_value());
                break;
            case Wire::String:
                break;
            case Wire::SingleArray:
                primitive(PrimitiveType::Single);
                break;
            case Wire::Int32List:
                w.Text({kListPrefix, "System.Int32, ", kSystemLibrary, kArgumentEnd});
                break;
            case Wire::Object:
                classInfo(m.classDef->name, m.classDef->library);
                break;
            case Wire::Enum:
                classInfo(m.enumDef->name, m.enumDef->library);
                break;
            case Wire::ObjectList:
                w.Text({kListPrefix, m.classDef->name, ", ", LibraryName(m.classDef->library), kArgumentEnd});
                break;
        }
    }

    void WriteRecord(const Pending& p) {
        const ClassDef& def = *p.def;
        const char* record = static_cast<const char*>(p.data);
        const Slot* known = Find(&def, Key::Record);
        uint32_t plan;
        if (!known) {
            plan = Plan(def, p.data);
            const uint32_t* offsets = room_.offsets.data() + plan;
            // Libraries go out before the first record that names them, the member types included.
            int32_t library = EnsureLibrary(def.library);
            for (const MemberDef& m : def.members) {
                if (m.wire == Wire::Object) EnsureLibrary(m.classDef->library);
                if (m.wire == Wire::Enum) EnsureLibrary(m.enumDef->library);
            }
            w.Record(def.library ? RecordType::ClassWithMembersAndTypes
                                 : RecordType::SystemClassWithMembersAndTypes);
            w.Int32(p.id);
            w.Name(def.name);
            w.Int32(static_cast<int32_t>(def.members.size()));
            for (const MemberDef& m : def.members) w.Name(m.name);
            for (const MemberDef& m : def.members) w.Byte(static_cast<uint8_t>(TypeOf(m)));
            for (size_t i = 0; i < def.members.size(); ++i) ExtraInfo(def.members[i], record + offsets[i]);
            if (def.library) w.Int32(library);
            Remember(&def, Key::Record, p.id, plan);
        } else {
            plan = known->plan;
            w.Record(RecordType::ClassWithId);
            w.Int32(p.id);
            w.Int32(known->id);
        }
        // Members only queue what they refer to, so no plan is added while these offsets are read.
        const uint32_t* offsets = room_.offsets.data() + plan;
        for (size_t i = 0; i < def.members.size(); ++i) Member(def.members[i], record + offsets[i], p.data);
    }

    void WriteList(const Pending& p, bool ints) {
        const void* key = ints ? nullptr : p.def;
        Key kind = ints ? Key::IntList : Key::RecordList;
        int32_t meta = Lookup(key, kind);
        if (meta == 0) {
            const LibraryDef* library = ints ? nullptr : p.def->library;
            int32_t libraryId = EnsureLibrary(library);
            w.Record(RecordType::SystemClassWithMembersAndTypes);
            w.Int32(p.id);
            if (ints)
                w.Text({kListPrefix, "System.Int32, ", kSystemLibrary, kArgumentEnd});
            else
                w.Text({kListPrefix, p.def->name, ", ", LibraryName(library), kArgumentEnd});
            w.Int32(3);
            w.Text("_items");
            w.Text("_size");
            w.Text("_version");
            if (ints) {
                w.Byte(static_cast<uint8_t>(BinaryType::PrimitiveArray));
            } else {
                w.Byte(static_cast<uint8_t>(library ? BinaryType::Class : BinaryType::SystemClass));
            }
            w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
            w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
            if (ints) {
                w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
            } else {
                w.Text({p.def->name, "[]"});
                if (library) w.Int32(libraryId);
            }
            w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
            w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
            Remember(key, kind, p.id);
        } else {
            w.Record(RecordType::ClassWithId);
            w.Int32(p.id);
            w.Int32(meta);
        }
        Job arrayJob = ints ? Job::IntArray : Job::RecordArray;
        if (p.capacity == 0) {
            // Every list that never held an element shares the runtime's one empty array of its element
            // type: the first such list brings it into the stream, the others refer to it.
            Key emptyKind = ints ? Key::EmptyIntArray : Key::EmptyRecordArray;
            int32_t empty = Lookup(key, emptyKind);
            if (empty == 0) {
                empty = Schedule(arrayJob, p.def, nullptr, 0, 0);
                Remember(key, emptyKind, empty);
            } else {
                MeetAgain(empty);
            }
            w.Reference(empty);
        } else {
            int32_t id = Meet();
            Queue(arrayJob, id, p.def, p.data, p.count, p.capacity, p.stride);
            w.Reference(id);
        }
        w.Int32(static_cast<int32_t>(p.count));  // _size
        // _version counts changes; a list filled one element at a time has made as many as it holds.
        w.Int32(static_cast<int32_t>(p.count));
    }

    void WriteRecordArray(const Pending& p) {
        const LibraryDef* library = p.def->library;
        int32_t libraryId = EnsureLibrary(library);
        w.Record(RecordType::BinaryArray);
        w.Int32(p.id);
        w.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
        w.Int32(1);
        w.Int32(static_cast<int32_t>(p.capacity));
        w.Byte(static_cast<uint8_t>(library ? BinaryType::Class : BinaryType::SystemClass));
        w.Name(p.def->name);
        if (library) w.Int32(libraryId);
        const auto* base = static_cast<const char*>(p.data);
        for (uint32_t i = 0; i < p.count; ++i) EmitObject(*this, *p.def, base + i * p.stride);
        w.Nulls(static_cast<int64_t>(p.capacity) - p.count);
    }

    void WriteIntArray(const Pending& p) {
        w.Record(RecordType::ArraySinglePrimitive);
        w.Int32(p.id);
        w.Int32(static_cast<int32_t>(p.capacity));
        w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
        if (p.count) w.Raw(p.data, p.count * sizeof(int32_t));
        for (uint32_t i = p.count; i < p.capacity; ++i) w.Int32(0);
    }

    void WriteSingles(const Pending& p) {
        w.Record(RecordType::ArraySinglePrimitive);
        w.Int32(p.id);
        w.Int32(static_cast<int32_t>(p.count));
        w.Byte(static_cast<uint8_t>(PrimitiveType::Single));
        if (p.count) w.Raw(p.data, p.count * sizeof(float));
    }

    std::vector<Pending>& queue;
    std::vector<std::pair<const LibraryDef*, int32_t>> libraries;
    std::vector<Slot> slots = std::vector<Slot>(64);
    size_t used = 0;
};

void EmitObject(Emitter& e, const ClassDef& def, const void* record) {
    if (!record) {
        e.w.Null();
        return;
    }
    e.w.Reference(e.Schedule(Emitter::Job::Record, &def, record, 0, 0));
}

void EmitObjectList(Emitter& e, const ClassDef& def, bool present, const void* data, size_t count,
                    size_t stride) {
    if (!present) {
        e.w.Null();
        return;
    }
    e.w.Reference(e.Schedule(Emitter::Job::RecordList, &def, data, count, stride));
}

// Fills records from a parsed graph through their member tables.
class Binder {
public:
    Binder(const Graph& g, BindReport* report)
        : graph(g),
          budget_(4 * static_cast<uint64_t>(g.InputSize()) + 4096),
          textBudget_(kTextAllowance + 16 * static_cast<uint64_t>(g.InputSize())),
          report_(report),
          facts_(g.Classes().size()) {}

    // Every bound object and element is charged, so a stream that points many members at one big
    // subgraph cannot make binding cost more than a small multiple of its size.
    void Charge(uint64_t units) {
        if (units > budget_) throw FormatError("the stream shares its objects too widely to be read");
        budget_ -= units;
    }

    // String bytes have an allowance of their own. Our writer, like the runtime, writes equal texts once
    // and refers to them, so a station whose components all carry one long description binds far more
    // text than the stream holds; the fixed allowance keeps every such save readable while a stream of
    // many references to long strings still stops at a bounded cost.
    void ChargeText(uint64_t bytes) {
        if (bytes > textBudget_) throw FormatError("the stream shares its strings too widely to be read");
        textBudget_ -= bytes;
    }

    void Bind(const Object& o, const ClassDef& def, void* record) {
        // Mapped records do not contain themselves, so this only trips on a table that breaks the rule.
        if (++depth_ > kMaxDepth) throw FormatError("records nested too deeply");
        Charge(1 + o.count);
        if (current_) NoteBound(static_cast<uint32_t>(&o - graph.Objects().data()));
        const ClassDef* outer = current_;
        current_ = &def;
        const std::vector<int16_t>& map = MapFor(o, def);
        std::span<const Value> members = graph.Members(o);
        for (size_t i = 0; i < members.size(); ++i) {
            int16_t at = map[i];
            if (at < 0) continue;
            const MemberDef& m = def.members[at];
            member_ = &m;
            m.read(*this, m, record, members[i]);
        }
        current_ = outer;
        --depth_;
    }

    // The value itself, or for a boxed primitive or an enumeration object, its one primitive member.
    const Value& Unbox(const Value& v) {
        if (!v.IsObject()) return v;
        const Object& o = graph.At(v.object);
        if (o.kind != ObjectKind::Class) return v;
        ClassFacts& facts = facts_[o.info];
        if (facts.boxed < 0) {
            std::string_view name = o.count == 1 ? graph.Class(o).memberNames[0] : std::string_view();
            facts.boxed = name == "value__" || name == "m_value" || name == "dateData";
        }
        if (!facts.boxed) return v;
        const Value& inner = graph.Members(o)[0];
        return inner.IsPrimitive() ? inner : v;
    }

    void Note(std::string_view className, std::string_view member, std::string_view why) {
        if (!report_ || report_->skipped.size() >= BindReport::kMaxEntries) return;
        std::string entry = fmt::format("{}.{}: {}", className, member, why);
        if (std::find(report_->skipped.begin(), report_->skipped.end(), entry) == report_->skipped.end())
            report_->skipped.push_back(std::move(entry));
    }
    void NoteMember(const MemberDef& m, std::string_view why) {
        Note(current_ ? current_->name : std::string_view("?"), m.name, why);
    }
    // Records and lists have one place each in every file a game writes; one met twice means a damaged
    // reference, and whatever it used to point at is lost.
    void NoteBound(uint32_t object) {
        if (!report_) return;
        if (bound_.size() <= object) bound_.resize(graph.Objects().size());
        if (bound_[object]) NoteMember(*member_, "a record or list the file also holds elsewhere");
        bound_[object] = true;
    }
    // The member being read, for notes made below it.
    const MemberDef* member_ = nullptr;

    const Graph& graph;

    // Whether a class instance is a record of the table's class.
    bool IsNamed(const Object& o, const ClassDef& def) {
        ClassFacts& facts = facts_[o.info];
        if (facts.named == &def) return true;
        if (graph.Class(o).name != def.name) return false;
        facts.named = &def;
        return true;
    }

    // Whether a list class holds elements of the class named `element`: a generic list of another
    // element type is another list of the file, not this one.
    bool IsListOf(const Object& list, std::string_view element) {
        ClassFacts& facts = facts_[list.info];
        if (facts.listOf.data() == element.data() && facts.listOf.size() == element.size()) return true;
        std::string_view name = graph.Class(list).name;
        if (name.starts_with(kListPrefix)) {
            name.remove_prefix(kListPrefix.size());
            if (!name.starts_with(element) || name.substr(element.size(), 1) != ",") return false;
        }
        facts.listOf = element;
        return true;
    }

    // A list's _items and _size members, or nullptr where its class lacks them.
    std::pair<const Value*, const Value*> ListMembers(const Object& list) {
        ClassFacts& facts = facts_[list.info];
        if (!facts.listMembersKnown) {
            facts.items = graph.Class(list).Find("_items");
            facts.size = graph.Class(list).Find("_size");
            facts.listMembersKnown = true;
        }
        std::span<const Value> members = graph.Members(list);
        return {facts.items < 0 ? nullptr : &members[facts.items], facts.size < 0 ? nullptr : &members[facts.size]};
    }

private:
    static constexpr int kMaxDepth = 64;
    static constexpr uint64_t kTextAllowance = 32ull << 20;

    // What the bind learnt about one class of the stream, so each question is answered once per class
    // rather than once per object.
    struct ClassFacts {
        const ClassDef* mapped = nullptr;  // the table `map` was worked out for
        std::vector<int16_t> map;
        const ClassDef* named = nullptr;  // a table whose class name this class has
        std::string_view listOf;          // an element class this list class was found to hold
        int8_t boxed = -1;                // a boxed primitive or enumeration value; -1 not yet asked
        bool listMembersKnown = false;
        int32_t items = -1;
        int32_t size = -1;
    };

    // For each member of the stream's class, the table's member of that name (or -1), worked out once
    // per class record; that is also when the members only one side has are noted.
    const std::vector<int16_t>& MapFor(const Object& o, const ClassDef& def) {
        ClassFacts& facts = facts_[o.info];
        auto& map = facts.map;
        if (facts.mapped == &def) return map;
        const ClassType& ct = graph.Class(o);
        map.assign(ct.memberNames.size(), -1);
        for (size_t i = 0; i < def.members.size(); ++i) {
            int at = ct.Find(def.members[i].name);
            if (at >= 0 && map[at] < 0)
                map[at] = static_cast<int16_t>(i);
            else
                Note(def.name, def.members[i].name, "missing from the stream");
        }
        for (size_t i = 0; i < map.size(); ++i)
            if (map[i] < 0) Note(def.name, ct.memberNames[i], "not a member the game knows");
        facts.mapped = &def;
        return map;
    }

    uint64_t budget_;
    uint64_t textBudget_;
    BindReport* report_;
    std::vector<bool> bound_;
    const ClassDef* current_ = nullptr;
    int depth_ = 0;
    // One per class of the stream, sized once, so the map an outer Bind holds stays put.
    std::vector<ClassFacts> facts_;
};

void NoteSkipped(Binder& b, const MemberDef& m, std::string_view why) { b.NoteMember(m, why); }

namespace {

bool IsIntegral(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
            return true;
        default:
            return false;
    }
}

bool IsNumeric(PrimitiveType t) {
    return IsIntegral(t) || t == PrimitiveType::Single || t == PrimitiveType::Double ||
           t == PrimitiveType::Decimal;
}

}  // namespace

bool ReadBoolean(Binder& b, const Value& value, bool& out) {
    const Value& v = b.Unbox(value);
    if (!v.IsPrimitive() || v.type != PrimitiveType::Boolean) return false;
    out = v.AsBoolean();
    return true;
}

bool ReadInt32(Binder& b, const Value& value, int32_t& out) {
    const Value& v = b.Unbox(value);
    if (!v.IsPrimitive() || !IsIntegral(v.type)) return false;
    if (v.type == PrimitiveType::UInt64 &&
        v.bits > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return false;
    int64_t n = v.AsInt64();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(n);
    return true;
}

bool ReadDouble(Binder& b, const Value& value, double& out) {
    const Value& v = b.Unbox(value);
    if (!v.IsPrimitive() || !IsNumeric(v.type)) return false;
    if (v.type == PrimitiveType::Decimal) {
        std::string text(b.graph.DecimalText(v));
        char* end = nullptr;
        double d = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return false;
        out = d;
        return true;
    }
    out = v.AsDouble();
    return true;
}

bool ReadSingle(Binder& b, const Value& value, float& out) {
    const Value& v = b.Unbox(value);
    if (v.IsPrimitive() && v.type == PrimitiveType::Single) {
        out = v.AsSingle();
        return true;
    }
    double d;
    if (!ReadDouble(b, value, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadDateTime(Binder& b, const Value& value, DateTime& out) {
    const Value& v = b.Unbox(value);
    if (!v.IsPrimitive() || (v.type != PrimitiveType::DateTime && v.type != PrimitiveType::UInt64 &&
                             v.type != PrimitiveType::Int64))
        return false;
    if ((v.bits & 0x3FFF'FFFF'FFFF'FFFFull) > static_cast<uint64_t>(DateTime::MaxTicks)) return false;
    out = DateTime::FromBinaryRaw(static_cast<int64_t>(v.bits));
    return true;
}

bool ReadString(Binder& b, const Value& v, std::optional<std::string>& out) {
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    if (!v.IsObject()) return false;
    const Object& o = b.graph.At(v.object);
    if (o.kind != ObjectKind::String) return false;
    b.Charge(1);
    b.ChargeText(o.count);
    out.emplace(b.graph.Text(o));
    return true;
}

bool ReadSingleArray(Binder& b, const Value& v, std::optional<std::vector<float>>& out) {
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    if (!v.IsObject()) return false;
    const Object& o = b.graph.At(v.object);
    if (o.kind != ObjectKind::Array || b.graph.Array(o).rank != 1) return false;
    b.Charge(1 + o.count);
    if (o.packed && b.graph.Array(o).element.primitive == PrimitiveType::Single) {
        std::vector<float> values(o.count);
        if (o.count) std::memcpy(values.data(), b.graph.PackedBytes(o), o.count * sizeof(float));
        out = std::move(values);
        return true;
    }
    std::vector<float> values;
    values.reserve(o.count);
    for (uint32_t i = 0; i < o.count; ++i) {
        Value e = b.graph.Element(o, i);
        float f = 0;
        if (!e.IsNull() && !ReadSingle(b, e, f)) return false;
        values.push_back(f);
    }
    // Trailing slots the stream left null read as zeros, up to the declared length.
    if (o.length > o.count) {
        b.Charge(o.length - o.count);
        values.resize(o.length, 0.0f);
    }
    out = std::move(values);
    return true;
}

ListItems ReadListItems(Binder& b, const Value& v, std::string_view element) {
    ListItems items;
    if (v.IsNull()) {
        items.shape = Shape::Null;
        return items;
    }
    if (!v.IsObject()) return items;
    const Object& list = b.graph.At(v.object);
    if (list.kind != ObjectKind::Class) return items;
    if (!b.IsListOf(list, element)) return items;
    b.NoteBound(v.object);
    auto [array, size] = b.ListMembers(list);
    int32_t n = 0;
    if (!array || !size || !ReadInt32(b, *size, n) || n < 0) return items;
    if (array->IsNull()) {
        if (n != 0) return items;
        items.shape = Shape::Match;
        return items;
    }
    if (!array->IsObject()) return items;
    const Object& a = b.graph.At(array->object);
    if (a.kind != ObjectKind::Array || b.graph.Array(a).rank != 1) return items;
    if (static_cast<uint32_t>(n) > a.length)
        throw FormatError(fmt::format("list claims {} elements in an array of {}", n, a.length));
    items.shape = Shape::Match;
    items.array = array->object;
    // Slots past the last stored element are null and give nothing to the list.
    items.size = std::min<uint32_t>(static_cast<uint32_t>(n), a.count);
    if (!a.packed) items.stored = b.graph.StoredElements(a).data();
    b.Charge(1 + items.size);
    // Slots past the list's size are spare capacity: null, or zeros in an array of numbers. A record
    // stored there was cut off by a damaged size.
    if (a.count > items.size && !a.packed) {
        b.Charge(a.count - items.size);
        for (uint32_t i = items.size; i < a.count && !items.cutOff; ++i)
            items.cutOff = b.graph.Element(a, i).IsObject();
    }
    return items;
}

Value ListElement(Binder& b, const ListItems& items, uint32_t i) {
    return b.graph.Element(b.graph.At(items.array), i);
}

bool ReadInt32List(Binder& b, const Value& v, std::optional<std::vector<int32_t>>& out) {
    ListItems items = ReadListItems(b, v, "System.Int32");
    if (items.shape == Shape::Null) out.reset();
    if (items.shape != Shape::Match) return items.shape == Shape::Null;
    bool whole = !items.cutOff;
    const Object* array = items.size ? &b.graph.At(items.array) : nullptr;
    if (array && array->packed && b.graph.Array(*array).element.primitive == PrimitiveType::Int32) {
        std::vector<int32_t> values(items.size);
        std::memcpy(values.data(), b.graph.PackedBytes(*array), items.size * sizeof(int32_t));
        out = std::move(values);
        return whole;
    }
    std::vector<int32_t> values;
    values.reserve(items.size);
    for (uint32_t i = 0; i < items.size; ++i) {
        int32_t n;
        if (ReadInt32(b, ListElement(b, items, i), n))
            values.push_back(n);
        else
            whole = false;
    }
    out = std::move(values);
    return whole;
}

Shape ObjectShape(Binder& b, const Value& v, const ClassDef& def) {
    if (v.IsNull()) return Shape::Null;
    if (!v.IsObject()) return Shape::Mismatch;
    const Object& o = b.graph.At(v.object);
    if (o.kind != ObjectKind::Class || !b.IsNamed(o, def)) return Shape::Mismatch;
    return Shape::Match;
}

void ReadObject(Binder& b, const Value& v, const ClassDef& def, void* record) {
    b.Bind(b.graph.At(v.object), def, record);
}

}  // namespace detail

void SerializeInto(std::vector<uint8_t>& out, const ClassDef& def, const void* root) {
    // What `out` holds is written over, not cleared first: see RecordWriter.
    if (out.capacity() < 16384) out.reserve(16384);
    detail::Emitter(out).Run(def, root);
}

void BindRoot(const Graph& graph, const ClassDef& def, void* root, BindReport* report) {
    const Object& o = graph.Root();
    if (o.kind != ObjectKind::Class)
        throw FormatError(fmt::format("the stream's root is not a {} record", def.name));
    if (graph.Class(o).name != def.name)
        throw FormatError(fmt::format("the stream's root is a {}, not a {}", graph.Class(o).name, def.name));
    detail::Binder b(graph, report);
    b.Bind(o, def, root);
}

}  // namespace platform::nrbf
