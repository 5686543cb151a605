#include "platform/serial/nrbf/Graph.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "platform/clock/DateTime.h"
#include "platform/serial/nrbf/Cursor.h"
#include "platform/serial/nrbf/Utf8.h"

namespace platform::nrbf {

namespace {

// std::bit_cast, which not every standard library has yet.
template <class To, class From>
To BitCast(From from) {
    // Equal sizes are required because memcpy fills the whole target; copying bytes also avoids
    // the undefined behaviour of reading through a cast pointer.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace

// The sign was already extended when the value was decoded, so an Int32 of -1 is held as 64 one
// bits and comes back as -1. Neither kind nor type is checked: a Single yields its raw IEEE bits
// and a null slot yields 0.
int64_t Value::AsInt64() const { return static_cast<int64_t>(bits); }

double Value::AsDouble() const {
    switch (type) {
        case PrimitiveType::Single:
            return BitCast<float>(static_cast<uint32_t>(bits));
        case PrimitiveType::Double:
            return BitCast<double>(bits);
        // UInt64 needs its own case: through the signed default, values above INT64_MAX would come
        // out negative. UInt32 is zero-extended into 64 bits, so the default handles it correctly.
        case PrimitiveType::UInt64:
            return static_cast<double>(bits);
        default:
            return static_cast<double>(static_cast<int64_t>(bits));
    }
}

// A Single is returned bit for bit; other types are converted to double first and then narrowed.
float Value::AsSingle() const {
    if (type == PrimitiveType::Single) return BitCast<float>(static_cast<uint32_t>(bits));
    return static_cast<float>(AsDouble());
}

// Two passes make an exact name win over a qualified one, wherever each stands. With members
// "Base+name" and "name", Find("name") gives 1; with "A+name" and "B+name" it gives 0, the first
// match. Only the part after the last '+' is compared.
int ClassType::Find(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    for (size_t i = 0; i < memberNames.size(); ++i) {
        std::string_view name = memberNames[i];
        size_t plus = name.rfind('+');
        if (plus != std::string_view::npos && name.substr(plus + 1) == member) return static_cast<int>(i);
    }
    return -1;
}

std::string_view Graph::LibraryName(int32_t id) const {
    for (const Library& l : libraries_)
        if (l.id == id) return l.name;
    return {};
}

// The pointer leads into the graph's member pool, so it lasts no longer than that pool. Objects
// that are strings or arrays give nullptr, since their info field does not index the class list.
const Value* Graph::Member(const Object& o, std::string_view name) const {
    if (o.kind != ObjectKind::Class) return nullptr;
    int i = Class(o).Find(name);
    return i < 0 ? nullptr : &members_[o.first + i];
}

namespace {

// How the bytes of a fixed-size primitive become a Value's bits, by kind: kept in a table so that
// decoding one takes no branch on its kind, which a stream's mix of kinds makes unpredictable.
struct PackedLayout {
    uint8_t size = 0;  // 0: not a fixed-size kind
    uint8_t shift = 0;  // 64 less the value's bits
    bool sign = false;
    bool boolean = false;
};

constexpr std::array<PackedLayout, 256> MakeLayouts() {
    std::array<PackedLayout, 256> table{};
    for (int t = 0; t < 256; ++t) {
        auto type = static_cast<PrimitiveType>(t);
        int size = PrimitiveSize(type);
        if (size == 0) continue;
        table[t].size = static_cast<uint8_t>(size);
        table[t].shift = static_cast<uint8_t>(64 - 8 * size);
        table[t].sign = type == PrimitiveType::SByte || type == PrimitiveType::Int16 || type == PrimitiveType::Int32;
        table[t].boolean = type == PrimitiveType::Boolean;
    }
    return table;
}
constexpr std::array<PackedLayout, 256> kLayouts = MakeLayouts();

// A fixed-size primitive from the eight bytes at p, which must all be readable.
inline Value DecodeWord(const uint8_t* p, PrimitiveType type) {
    const PackedLayout& l = kLayouts[static_cast<uint8_t>(type)];
    uint64_t raw;
    std::memcpy(&raw, p, 8);
    uint64_t zero = (raw << l.shift) >> l.shift;
    uint64_t sign = static_cast<uint64_t>(static_cast<int64_t>(raw << l.shift) >> l.shift);
    uint64_t bits = l.sign ? sign : zero;
    Value v;
    v.kind = Value::Kind::Primitive;
    v.type = type;
    v.bits = l.boolean ? static_cast<uint64_t>(bits != 0) : bits;
    return v;
}

// The caller must have made sure that PrimitiveSize(type) bytes are readable at p, and must not
// pass Char or Decimal, which would fall into the eight-byte default. memcpy is used because
// values sit at arbitrary alignment in the stream; it takes them in host byte order, so the
// little-endian format needs a little-endian host.
Value DecodePacked(const uint8_t* p, PrimitiveType type) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.type = type;
    switch (type) {
        case PrimitiveType::Boolean:
            v.bits = *p != 0;
            break;
        case PrimitiveType::Byte:
            v.bits = *p;
            break;
        case PrimitiveType::SByte:
            // The step through int64_t extends the sign: byte 0xFF becomes -1 and is stored as 64
            // one bits. Int16 and Int32 do the same below.
            v.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(*p)));
            break;
        case PrimitiveType::Int16: {
            int16_t x;
            std::memcpy(&x, p, 2);
            v.bits = static_cast<uint64_t>(static_cast<int64_t>(x));
            break;
        }
        case PrimitiveType::UInt16: {
            uint16_t x;
            std::memcpy(&x, p, 2);
            v.bits = x;
            break;
        }
        case PrimitiveType::Int32: {
            int32_t x;
            std::memcpy(&x, p, 4);
            v.bits = static_cast<uint64_t>(static_cast<int64_t>(x));
            break;
        }
        // A Single keeps its IEEE pattern in the low 32 bits, zero-extended like a UInt32;
        // AsSingle and AsDouble turn it back into a number.
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: {
            uint32_t x;
            std::memcpy(&x, p, 4);
            v.bits = x;
            break;
        }
        default:
            std::memcpy(&v.bits, p, 8);
            break;
    }
    return v;
}

}  // namespace

Value Graph::PackedElement(const Object& o, uint32_t i) const {
    PrimitiveType type = arrays_[o.info].element.primitive;
    const uint8_t* p = bytes_.data() + o.first + static_cast<size_t>(i) * PrimitiveSize(type);
    if (bytes_.data() + bytes_.size() - p >= 8) return DecodeWord(p, type);
    return DecodePacked(p, type);
}

// Reads one message into a Graph. Nesting (inline class records inside members or array elements) is
// followed with an explicit stack of frames, never by recursion, so a deep stream costs heap, not stack.
// A frame's members are read in one loop that keeps its place in locals and leaves only to read a
// nested record that has records of its own inside it.
class Parser : Cursor<Parser> {
public:
    Parser(Graph& g, const ReadLimits& limits) : Cursor(g.bytes_), g_(g) {
        uint64_t budget = static_cast<uint64_t>(g.bytes_.size()) * limits.slotsPerByte + limits.slotAllowance;
        slotBudget_ = budget;
        stack_.reserve(64);
        // Room for what a stream of this size usually holds, so that the tables rarely grow while it
        // is read: an object takes at least ten bytes, a member or element slot one, a reference five.
        size_t size = g.bytes_.size();
        g.objects_.reserve(size / 16 + 4);
        g.members_.reserve(size / 8 + 4);
        g.elements_.reserve(size / 32 + 4);
        g.arrays_.reserve(size / 128 + 4);
        g.dimensions_.reserve(size / 64 + 8);
        memberRefs_.reserve(size / 16 + 4);
        elementRefs_.reserve(size / 32 + 4);
    }

    void Run();

private:
    // What a frame's loop needs is kept in the frame itself, so picking it up again takes no lookups.
    struct Frame {
        const MemberType* types = nullptr;  // class instances whose class has member types
        uint32_t object = 0;
        uint32_t first = 0;  // class instances: the first member slot
        uint32_t next = 0;
        uint32_t end = 0;
        uint32_t pendingNulls = 0;  // arrays: a null run not yet stored (dropped if the array ends with it)
        bool array = false;
        // Arrays of Char or Decimal: elements are bare values of this kind, not records.
        PrimitiveType untyped = PrimitiveType::Null;
    };
    // Filled in place: building a Frame and copying it in costs a stall on every object.
    void PushClass(uint32_t object, uint32_t first, uint32_t count, const MemberType* types) {
        Frame& f = stack_.emplace_back();
        f.types = types;
        f.object = object;
        f.first = first;
        f.end = count;
    }
    void PushArray(uint32_t object, uint32_t length, PrimitiveType untyped) {
        Frame& f = stack_.emplace_back();
        f.object = object;
        f.end = length;
        f.array = true;
        f.untyped = untyped;
    }

    // Object ids of full class records, for ClassWithId records to find their metadata: a small
    // open-addressed table, since it is consulted once per object.
    uint32_t* FindMetadata(int32_t id) {
        if (metadataKeys_.empty()) return nullptr;
        size_t mask = metadataKeys_.size() - 1;
        for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            if (metadataValues_[i] == kEmpty) return nullptr;
            if (metadataKeys_[i] == id) return &metadataValues_[i];
        }
    }
    // Returns false if the id already has metadata, leaving the table unchanged.
    bool AddMetadata(int32_t id, uint32_t classIndex) {
        if (FindMetadata(id)) return false;
        // Keeps the load at one half or less: 64 slots take 32 entries, and the 33rd (2 * 33 = 66
        // > 64) doubles the table to 128. Sizes stay powers of two, which the mask relies on.
        if (2 * (metadataUsed_ + 1) > metadataKeys_.size()) {
            std::vector<int32_t> keys(std::max<size_t>(64, metadataKeys_.size() * 2));
            std::vector<uint32_t> values(keys.size(), kEmpty);
            // After the swap the locals hold the old entries, which are inserted again because
            // their positions depend on the table size. The new table is large enough that these
            // nested calls do not grow it again; they also rebuild the count, hence the reset.
            keys.swap(metadataKeys_);
            values.swap(metadataValues_);
            metadataUsed_ = 0;
            for (size_t i = 0; i < keys.size(); ++i)
                if (values[i] != kEmpty) AddMetadata(keys[i], values[i]);
        }
        size_t mask = metadataKeys_.size() - 1;
        size_t i = Hash(id) & mask;
        while (metadataValues_[i] != kEmpty) i = (i + 1) & mask;
        metadataKeys_[i] = id;
        metadataValues_[i] = classIndex;
        ++metadataUsed_;
        return true;
    }
    // The multiplication is done in uint32_t, so negative ids are fine and overflow wraps as
    // defined.
    static size_t Hash(int32_t id) { return static_cast<uint32_t>(id) * 0x9E3779B1u; }
    static constexpr uint32_t kEmpty = std::numeric_limits<uint32_t>::max();

    friend class Cursor<Parser>;
    [[noreturn]] void Fail(std::string_view what) const {
        throw FormatError(fmt::format("{} at byte {}", what, Offset()));
    }
    // A bare value of the kind given. The fixed-size kinds, which are nearly all of them, are read here
    // unless the stream is about to end; the others out of line.
    Value Primitive(PrimitiveType type) {
        int size = kLayouts[static_cast<uint8_t>(type)].size;
        if (size == 0 || Left() < 8) return OtherPrimitive(type);
        Value v = DecodeWord(p_, type);
        bool badDate = (type == PrimitiveType::DateTime) &
                       ((v.bits & 0x3FFF'FFFF'FFFF'FFFFull) > static_cast<uint64_t>(DateTime::MaxTicks));
        if (badDate) Fail("date-time out of range");
        p_ += size;
        return v;
    }
    Value OtherPrimitive(PrimitiveType type);
    MemberType ExtraInfo(BinaryType type);
    bool NotAValue(RecordType record, uint32_t left, uint32_t& nulls);

    void Charge(uint64_t slots) {
        if (slots > slotBudget_) Fail("more slots than the stream's size allows");
        slotBudget_ -= slots;
    }
    [[gnu::always_inline]] uint32_t NewObject(ObjectKind kind, int32_t id) {
        if (id == 0) Fail("object id 0");
        lowestId_ = std::min(lowestId_, id);
        highestId_ = std::max(highestId_, id);
        Object& o = g_.objects_.emplace_back();
        o.kind = kind;
        o.id = id;
        return static_cast<uint32_t>(g_.objects_.size() - 1);
    }
    // An object read in place is known by its index at once; only reference records carry an id that
    // has to wait for the end of the stream.
    static Value Index(uint32_t index) {
        Value v;
        v.kind = Value::Kind::Object;
        v.object = index;
        return v;
    }
    static Value Ref(int32_t id) {
        Value v;
        v.kind = Value::Kind::Object;
        v.bits = static_cast<uint64_t>(static_cast<int64_t>(id));
        return v;
    }

    void Library();
    uint32_t ClassRecord(RecordType type);
    uint32_t ClassMetadata(RecordType type, int32_t id);
    uint32_t Instance(int32_t id, uint32_t classIndex);
    uint32_t StringRecord();
    void ArrayRecord(RecordType type);
    Value ValueRecord(RecordType record, std::vector<uint32_t>& refs, uint32_t slot);
    void FillClass();
    void FillArray();
    void Resolve();

    Graph& g_;
    uint64_t slotBudget_;
    std::vector<Frame> stack_;
    // Where the values that still hold an object id sit, in the member slots and the elements.
    std::vector<uint32_t> memberRefs_;
    std::vector<uint32_t> elementRefs_;
    // The libraries declared so far, by id: a stream may declare many, and each class record names one.
    std::unordered_set<int32_t> libraryIds_;
    std::vector<int32_t> metadataKeys_;
    std::vector<uint32_t> metadataValues_;
    size_t metadataUsed_ = 0;
    int32_t rootId_ = 0;
    int32_t lastMetadataId_ = 0;  // the metadata id the last ClassWithId record named, and its class
    uint32_t lastClass_ = 0;
    int32_t lowestId_ = 0;  // of all objects, and 0
    int32_t highestId_ = 0;
};

Value Parser::OtherPrimitive(PrimitiveType type) {
    int size = PrimitiveSize(type);
    if (size > 0) {
        Need(size);
        Value v = DecodePacked(p_, type);
        if (type == PrimitiveType::DateTime && (v.bits & 0x3FFF'FFFF'FFFF'FFFFull) > DateTime::MaxTicks)
            Fail("date-time out of range");
        p_ += size;
        return v;
    }
    Value v;
    v.kind = Value::Kind::Primitive;
    v.type = type;
    if (type == PrimitiveType::Decimal) {
        v.bits = g_.decimals_.size();
        g_.decimals_.push_back(Text());
        return v;
    }
    // Char: one UTF-8 encoded UTF-16 unit, so 1 to 3 bytes.
    Need(1);
    size_t len = Utf8SequenceLength(*p_);
    if (len == 0 || len > 3) Fail("bad UTF-8 character");
    Need(len);
    std::string_view one(reinterpret_cast<const char*>(p_), len);
    if (!IsValidUtf8(one)) Fail("bad UTF-8 character");
    v.bits = DecodeUtf8(one);
    p_ += len;
    return v;
}

// Reads exactly the extra data that each type carries, which is nothing for String, Object,
// ObjectArray and StringArray. One byte too many or too few would misalign all that follows.
MemberType Parser::ExtraInfo(BinaryType type) {
    MemberType m;
    m.binaryType = type;
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            m.primitive = ValuePrimitive();
            break;
        case BinaryType::SystemClass:
            m.className = Text();
            break;
        case BinaryType::Class:
            m.className = Text();
            m.libraryId = I32();
            break;
        default:
            break;
    }
    return m;
}

// Reads the records between values that fill no slot (libraries) or fill slots with nulls, and says
// how many slots they fill; false for any other record, which the caller reads as a value.
bool Parser::NotAValue(RecordType record, uint32_t left, uint32_t& nulls) {
    switch (record) {
        case RecordType::BinaryLibrary:
            Library();
            nulls = 0;
            return true;
        case RecordType::ObjectNull:
            nulls = 1;
            return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            int64_t n = record == RecordType::ObjectNullMultiple256 ? U8() : I32();
            if (n < 1 || n > static_cast<int64_t>(left)) Fail("null run longer than what is left to fill");
            nulls = static_cast<uint32_t>(n);
            return true;
        }
        default:
            return false;
    }
}

void Parser::Library() {
    nrbf::Library lib;
    lib.id = I32();
    lib.name = Text();
    if (!libraryIds_.insert(lib.id).second) Fail(fmt::format("library id {} declared twice", lib.id));
    g_.libraries_.push_back(lib);
}

// Reads a class record, with its class metadata when it is the first of its class, and makes its object.
uint32_t Parser::ClassRecord(RecordType type) {
    int32_t id = I32();
    if (type == RecordType::ClassWithId) {
        int32_t metadataId = I32();
        // Records of one class tend to follow one another.
        if (metadataId != lastMetadataId_ || lastMetadataId_ == 0) {
            const uint32_t* found = FindMetadata(metadataId);
            if (!found) Fail(fmt::format("class metadata id {} not seen before", metadataId));
            lastMetadataId_ = metadataId;
            lastClass_ = *found;
        }
        return Instance(id, lastClass_);
    }
    return Instance(id, ClassMetadata(type, id));
}

// Reads the class metadata of a full class record (the first of its class) and files it under the
// record's object id for the ClassWithId records that follow.
uint32_t Parser::ClassMetadata(RecordType type, int32_t id) {
    uint32_t classIndex;
    {
        ClassType ct;
        ct.name = Text();
        int32_t count = Count("member count");
        // Every member name takes at least its length byte.
        if (static_cast<size_t>(count) > Left()) Fail("member count larger than the stream");
        ct.memberNames.reserve(count);
        for (int32_t i = 0; i < count; ++i) ct.memberNames.push_back(Text());
        ct.hasTypes = type == RecordType::ClassWithMembersAndTypes ||
                      type == RecordType::SystemClassWithMembersAndTypes;
        ct.flat = ct.hasTypes;
        if (ct.hasTypes) {
            Need(count);
            ct.memberTypes.resize(count);
            for (int32_t i = 0; i < count; ++i) {
                uint8_t b = *p_++;
                if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                    Fail(fmt::format("bad member type {}", b));
                ct.memberTypes[i].binaryType = static_cast<BinaryType>(b);
                ct.flat = ct.flat && ct.memberTypes[i].binaryType == BinaryType::Primitive;
            }
            for (int32_t i = 0; i < count; ++i) ct.memberTypes[i] = ExtraInfo(ct.memberTypes[i].binaryType);
        }
        ct.system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        if (!ct.system) {
            ct.libraryId = I32();
            if (!libraryIds_.contains(ct.libraryId)) Fail(fmt::format("class names library id {}, which was not declared", ct.libraryId));
        }
        classIndex = static_cast<uint32_t>(g_.classes_.size());
        g_.classes_.push_back(std::move(ct));
        if (!AddMetadata(id, classIndex)) Fail(fmt::format("object id {} used twice", id));
    }
    return classIndex;
}

// Makes a class instance. Members that are all bare primitives are read at once; any other members
// are left to a frame pushed for them.
uint32_t Parser::Instance(int32_t id, uint32_t classIndex) {
    uint32_t index = NewObject(ObjectKind::Class, id);
    const ClassType& ct = g_.classes_[classIndex];
    uint32_t count = static_cast<uint32_t>(ct.memberNames.size());
    Charge(count);
    Object& o = g_.objects_[index];
    o.info = classIndex;
    o.first = static_cast<uint32_t>(g_.members_.size());
    o.count = count;
    g_.members_.resize(g_.members_.size() + count);
    if (ct.flat) {
        Value* slots = g_.members_.data() + o.first;
        for (uint32_t i = 0; i < count; ++i) slots[i] = Primitive(ct.memberTypes[i].primitive);
    } else if (count > 0) {
        PushClass(index, o.first, count, ct.hasTypes ? ct.memberTypes.data() : nullptr);
    }
    return index;
}

uint32_t Parser::StringRecord() {
    int32_t id = I32();
    std::string_view text = Text();
    uint32_t index = NewObject(ObjectKind::String, id);
    g_.objects_[index].first = static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(text.data()) - begin_);
    g_.objects_[index].count = static_cast<uint32_t>(text.size());
    return index;
}

void Parser::ArrayRecord(RecordType type) {
    int32_t id = I32();
    // Filled in place: a copy of a freshly built one stalls on every array.
    const uint32_t infoIndex = static_cast<uint32_t>(g_.arrays_.size());
    ArrayInfo& info = g_.arrays_.emplace_back();
    uint64_t total = 0;
    info.dimensions = static_cast<uint32_t>(g_.dimensions_.size());
    if (type == RecordType::BinaryArray) {
        info.record = nrbf::ArrayRecord::Binary;
        uint8_t shape = U8();
        if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) Fail("bad array shape");
        info.shape = static_cast<BinaryArrayType>(shape);
        int32_t rank = Count("array rank");
        if (rank == 0 || static_cast<size_t>(rank) > Left() / 4) Fail("bad array rank");
        bool single = info.shape == BinaryArrayType::Single || info.shape == BinaryArrayType::SingleOffset ||
                      info.shape == BinaryArrayType::Jagged || info.shape == BinaryArrayType::JaggedOffset;
        if (single && rank != 1) Fail("single-dimension array with a rank other than 1");
        info.rank = static_cast<uint32_t>(rank);
        total = 1;
        for (int32_t i = 0; i < rank; ++i) {
            int32_t length = Count("array length");
            g_.dimensions_.push_back(length);
            total *= static_cast<uint64_t>(length);
            if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail("array too large");
        }
        bool offset = info.shape == BinaryArrayType::SingleOffset ||
                      info.shape == BinaryArrayType::JaggedOffset ||
                      info.shape == BinaryArrayType::RectangularOffset;
        for (int32_t i = 0; i < rank; ++i) g_.dimensions_.push_back(offset ? I32() : 0);
        uint8_t element = U8();
        if (element > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("bad array element type");
        info.element = ExtraInfo(static_cast<BinaryType>(element));
    } else {
        int32_t length = Count("array length");
        total = static_cast<uint64_t>(length);
        g_.dimensions_.push_back(length);
        g_.dimensions_.push_back(0);
        if (type == RecordType::ArraySinglePrimitive) {
            info.record = nrbf::ArrayRecord::SinglePrimitive;
            info.element.binaryType = BinaryType::Primitive;
            info.element.primitive = ValuePrimitive();
        } else if (type == RecordType::ArraySingleObject) {
            info.record = nrbf::ArrayRecord::SingleObject;
            info.element.binaryType = BinaryType::Object;
        } else {
            info.record = nrbf::ArrayRecord::SingleString;
            info.element.binaryType = BinaryType::String;
        }
    }
    uint32_t index = NewObject(ObjectKind::Array, id);
    Object& o = g_.objects_[index];
    o.info = infoIndex;
    o.length = static_cast<uint32_t>(total);
    bool primitive = info.element.binaryType == BinaryType::Primitive;
    int size = primitive ? PrimitiveSize(info.element.primitive) : 0;
    if (size > 0) {
        if (total * size > Left()) Fail("array longer than the stream");
        o.packed = true;
        o.first = static_cast<uint32_t>(Offset());
        o.count = o.length;
        p_ += total * size;
        return;
    }
    o.first = static_cast<uint32_t>(g_.elements_.size());
    // Bare Char or Decimal values take at least a byte each.
    if (primitive && total > Left()) Fail("array longer than the stream");
    if (total > 0) PushArray(index, o.length, primitive ? info.element.primitive : PrimitiveType::Null);
}

// The value a member or element record stands for: a typed primitive, a reference, or an object read
// in place (which may push a frame of its own). Null runs and libraries are the caller's.
Value Parser::ValueRecord(RecordType record, std::vector<uint32_t>& refs, uint32_t slot) {
    switch (record) {
        case RecordType::MemberPrimitiveTyped:
            return Primitive(ValuePrimitive());
        case RecordType::MemberReference:
            refs.push_back(slot);
            return Ref(I32());
        case RecordType::BinaryObjectString:
            return Index(StringRecord());
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return Index(ClassRecord(record));
        default:
            Fail(fmt::format("record type {} cannot stand for a value", static_cast<int>(record)));
    }
}

// Reads the members of the class instance on top of the stack, until they are all read or one of them
// pushed a frame of its own.
void Parser::FillClass() {
    const size_t at = stack_.size() - 1;
    const uint32_t end = stack_[at].end;
    uint32_t next = stack_[at].next;
    const uint32_t first = stack_[at].first;
    // Reading a nested record may add classes; the member types themselves never move.
    const MemberType* types = stack_[at].types;
    const bool hasTypes = types != nullptr;
    while (next < end) {
        if (hasTypes && types[next].binaryType == BinaryType::Primitive) {
            g_.members_[first + next] = Primitive(types[next].primitive);
            ++next;
            continue;
        }
        auto record = static_cast<RecordType>(U8());
        uint32_t nulls;
        if (NotAValue(record, end - next, nulls)) {
            // Slots are already null; a run must not cover a member declared as a bare primitive.
            if (hasTypes)
                for (uint32_t i = 0; i < nulls; ++i)
                    if (types[next + i].binaryType == BinaryType::Primitive) Fail("null run over a primitive member");
            next += nulls;
            continue;
        }
        size_t depth = stack_.size();
        Value v = ValueRecord(record, memberRefs_, first + next);
        g_.members_[first + next] = v;
        ++next;
        if (stack_.size() != depth) {
            stack_[at].next = next;
            return;
        }
    }
    stack_.pop_back();
}

// Reads the elements of the array on top of the stack, as FillClass does members. Null runs are
// stored only once an element follows them.
void Parser::FillArray() {
    const size_t at = stack_.size() - 1;
    const uint32_t object = stack_[at].object;
    const uint32_t end = stack_[at].end;
    uint32_t next = stack_[at].next;
    uint32_t pendingNulls = stack_[at].pendingNulls;
    uint32_t count = g_.objects_[object].count;
    const PrimitiveType untyped = stack_[at].untyped;
    auto flushNulls = [&] {
        if (!pendingNulls) return;
        Charge(pendingNulls);
        g_.elements_.resize(g_.elements_.size() + pendingNulls);
        count += pendingNulls;
        pendingNulls = 0;
    };
    while (next < end) {
        if (untyped != PrimitiveType::Null) {
            g_.elements_.push_back(Primitive(untyped));
            ++count;
            ++next;
            continue;
        }
        auto record = static_cast<RecordType>(U8());
        uint32_t nulls;
        if (NotAValue(record, end - next, nulls)) {
            pendingNulls += nulls;
            next += nulls;
            continue;
        }
        flushNulls();
        size_t depth = stack_.size();
        Value v = ValueRecord(record, elementRefs_, static_cast<uint32_t>(g_.elements_.size()));
        g_.elements_.push_back(v);
        ++count;
        ++next;
        if (stack_.size() != depth) {
            stack_[at].next = next;
            stack_[at].pendingNulls = pendingNulls;
            g_.objects_[object].count = count;
            return;
        }
    }
    g_.objects_[object].count = count;
    stack_.pop_back();
}

void Parser::Run() {
    if (static_cast<RecordType>(U8()) != RecordType::SerializedStreamHeader)
        Fail("stream does not start with a serialisation header");
    rootId_ = I32();
    I32();  // header id
    int32_t major = I32();
    int32_t minor = I32();
    if (major != 1 || minor != 0) Fail(fmt::format("unsupported format version {}.{}", major, minor));
    for (;;) {
        if (!stack_.empty()) {
            if (stack_.back().array)
                FillArray();
            else
                FillClass();
            continue;
        }
        auto record = static_cast<RecordType>(U8());
        switch (record) {
            case RecordType::BinaryLibrary:
                Library();
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                ClassRecord(record);
                break;
            case RecordType::BinaryObjectString:
                StringRecord();
                break;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                ArrayRecord(record);
                break;
            case RecordType::MessageEnd:
                Resolve();
                return;
            default:
                Fail(fmt::format("unexpected record type {}", static_cast<int>(record)));
        }
    }
}

// Turns the ids held by references into object indices, now that every object is known.
void Parser::Resolve() {
    auto& objects = g_.objects_;
    const int64_t lo = lowestId_, hi = highestId_;
    constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> dense;
    std::vector<std::pair<int32_t, uint32_t>> sorted;
    // The runtime numbers objects densely, so a table indexed by id is the usual case; a sparse
    // numbering falls back to a sorted list.
    bool useDense = static_cast<uint64_t>(hi - lo) <= 4 * objects.size() + 1024;
    if (useDense) {
        dense.assign(static_cast<size_t>(hi - lo + 1), kNone);
        for (uint32_t i = 0; i < objects.size(); ++i) {
            uint32_t& slot = dense[objects[i].id - lo];
            if (slot != kNone) throw FormatError(fmt::format("object id {} used twice", objects[i].id));
            slot = i;
        }
    } else {
        sorted.reserve(objects.size());
        for (uint32_t i = 0; i < objects.size(); ++i) sorted.emplace_back(objects[i].id, i);
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < sorted.size(); ++i)
            if (sorted[i].first == sorted[i - 1].first)
                throw FormatError(fmt::format("object id {} used twice", sorted[i].first));
    }
    auto find = [&](int64_t id) -> uint32_t {
        if (useDense) return id < lo || id > hi ? kNone : dense[id - lo];
        auto it = std::lower_bound(sorted.begin(), sorted.end(),
                                   std::pair<int32_t, uint32_t>(static_cast<int32_t>(id), 0));
        return it != sorted.end() && it->first == id ? it->second : kNone;
    };
    auto resolve = [&](std::vector<Value>& values, const std::vector<uint32_t>& refs) {
        for (uint32_t at : refs) {
            Value& v = values[at];
            int64_t id = static_cast<int64_t>(v.bits);
            uint32_t index = find(id);
            if (index == kNone)
                throw FormatError(fmt::format("reference to object id {}, which the stream lacks", id));
            v.object = index;
            v.bits = 0;
        }
    };
    resolve(g_.members_, memberRefs_);
    resolve(g_.elements_, elementRefs_);
    uint32_t root = find(rootId_);
    if (root == kNone) throw FormatError(fmt::format("root object id {} not in the stream", rootId_));
    g_.root_ = root;
}

Graph Graph::Parse(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    Graph g = ParseView(copy, limits);
    // A moved vector keeps its buffer, so the graph's views stay good.
    g.copy_ = std::move(copy);
    return g;
}

Graph Graph::ParseView(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    // Offsets into the stream are kept in 32 bits.
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw FormatError("stream larger than 4 GiB");
    Graph g;
    g.bytes_ = bytes;
    Parser(g, limits).Run();
    return g;
}

}  // namespace platform::nrbf
