/*
 * Packs the game's save files into one framed byte sequence ending in a checksum, and unpacks and
 * vets such a sequence. FromDataFolder gathers the files from disk and Encode lays them out;
 * Decode reverses that, testing the checksum before it reads any field. Decode judges only the
 * framing, names and sizes, while Problem goes on to parse contents the way the game does. Decode
 * reports failure by throwing, Problem by returning the reason as text.
 */
#include "persistence/SaveBundle.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "persistence/ItemData.h"
#include "persistence/JsonHelper.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/io/File.h"
#include "platform/serial/nrbf/StringStream.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

constexpr std::string_view kMagic = "FARHOLM-SAVE";
// No save file of ours comes near this; a length beyond it is damage, not a file to allocate.
constexpr uint64_t kMaxFileBytes = 512ull << 20;

// Table-driven CRC, low bit first; the table is built once, on the first call. Empty input gives
// 0, and the nine ASCII digits "123456789" give 0xCBF43926, a quick check after any change here.
uint32_t Crc32(std::span<const uint8_t> bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Shifting instead of copying memory keeps the low byte first on any machine: 300 (0x12C) becomes
// 2C 01 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutBytes(std::vector<uint8_t>& out, const void* data, size_t size) {
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (size == 0) return;
    size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, size);
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // Width may be at most 8, since a larger one would shift past the 64 bits of the result.
    uint64_t Uint(int width) {
        Need(static_cast<uint64_t>(width));
        uint64_t v = 0;
        for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += static_cast<size_t>(width);
        return v;
    }
    // The result is a view into the reader's input, not a copy, so it lives only as long as that
    // buffer.
    std::span<const uint8_t> Take(uint64_t n) {
        Need(n);
        auto part = bytes_.subspan(at_, static_cast<size_t>(n));
        at_ += static_cast<size_t>(n);
        return part;
    }
    size_t at() const { return at_; }

private:
    void Need(uint64_t n) const {
        // at_ never passes the end, so the subtraction cannot wrap; at_ + n could, for a huge
        // length read from the file.
        if (n > bytes_.size() - at_) throw std::runtime_error("the save file ends too early");
    }
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace

const std::vector<std::string>& SaveBundle::FileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // substr(1) drops the leading slash of the path constants; FromDataFolder puts it back
        // before asking for the full path.
        for (const std::string* path : {&SaveSystem::pathCatalog, &SaveSystem::pathActivity,
                                        &SaveSystem::pathReadEmails, &SaveSystem::pathFileName})
            n.push_back(path->substr(1));
        return n;
    }();
    return names;
}

std::optional<SaveBundle> SaveBundle::FromDataFolder() {
    if (!platform::File::Exists(SaveSystem::FilePath(SaveSystem::pathFileName))) return std::nullopt;
    SaveBundle bundle;
    for (const std::string& name : FileNames()) {
        std::string path = SaveSystem::FilePath("/" + name);
        // Only the station is required; another file that does not exist is left out of the
        // bundle.
        if (platform::File::Exists(path)) bundle.files.push_back({name, platform::File::ReadAllBytes(path)});
    }
    return bundle;
}

// The pointer refers into files, so adding or removing entries can invalidate it.
const SaveBundle::Entry* SaveBundle::Find(const std::string& name) const {
    for (const Entry& e : files)
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<uint8_t> SaveBundle::Encode() const {
    // The 12 is version, count and checksum at 4 bytes each; the 12 per file is a 4-byte name
    // length and an 8-byte content length. One file with an 11-letter name and 100 bytes makes 24
    // + 123 = 147.
    size_t total = kMagic.size() + 12;
    for (const Entry& e : files) total += 12 + e.name.size() + e.bytes.size();
    std::vector<uint8_t> out;
    out.reserve(total);
    PutBytes(out, kMagic.data(), kMagic.size());
    PutU32(out, kVersion);
    PutU32(out, static_cast<uint32_t>(files.size()));
    for (const Entry& e : files) {
        PutU32(out, static_cast<uint32_t>(e.name.size()));
        PutBytes(out, e.name.data(), e.name.size());
        PutU64(out, e.bytes.size());
        PutBytes(out, e.bytes.data(), e.bytes.size());
    }
    // The checksum is computed before PutU32 appends to the buffer, so it covers everything but
    // itself.
    PutU32(out, Crc32(out));
    return out;
}

SaveBundle SaveBundle::Decode(std::span<const uint8_t> bytes) {
    // The size test comes first: memcmp, first() and last() below all need those bytes to exist.
    if (bytes.size() < kMagic.size() + 12 || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        throw std::runtime_error("not a Farholm save file");
    auto body = bytes.first(bytes.size() - 4);
    Reader tail(bytes.last(4));
    if (Crc32(body) != static_cast<uint32_t>(tail.Uint(4)))
        throw std::runtime_error("the save file is damaged (its checksum does not match)");
    Reader r(body);
    r.Take(kMagic.size());
    uint32_t version = static_cast<uint32_t>(r.Uint(4));
    if (version != kVersion)
        throw std::runtime_error(
            fmt::format("the save file has version {}, this game reads {}", version, kVersion));
    uint64_t count = r.Uint(4);
    if (count > FileNames().size()) throw std::runtime_error("the save file holds too many files");
    SaveBundle bundle;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t nameLength = r.Uint(4);
        if (nameLength > 64) throw std::runtime_error("the save file names a file too long");
        auto name = r.Take(nameLength);
        Entry entry{std::string(name.begin(), name.end()), {}};
        const auto& known = FileNames();
        if (std::find(known.begin(), known.end(), entry.name) == known.end())
            throw std::runtime_error(fmt::format("the save file holds an unknown file \"{}\"", entry.name));
        // Find returns the first match, so a second entry of the same name would be silently
        // ignored.
        if (bundle.Find(entry.name))
            throw std::runtime_error(fmt::format("the save file holds {} twice", entry.name));
        uint64_t size = r.Uint(8);
        if (size > kMaxFileBytes) throw std::runtime_error(fmt::format("{} is too large", entry.name));
        auto content = r.Take(size);
        entry.bytes.assign(content.begin(), content.end());
        bundle.files.push_back(std::move(entry));
    }
    // Leftover bytes mean the count disagrees with the content, even though the checksum matched.
    if (r.at() != body.size()) throw std::runtime_error("the save file has bytes after its last file");
    if (!bundle.Find(SaveSystem::pathFileName.substr(1)))
        throw std::runtime_error("the save file holds no station");
    return bundle;
}

std::optional<std::string> SaveBundle::Problem() const {
    const Entry* station = Find(SaveSystem::pathFileName.substr(1));
    if (!station) return "it holds no station";
    try {
        platform::nrbf::BindReport report;
        Saves::SaveData data = Saves::ReadSaveData(station->bytes, &report);
        if (!report.complete())
            return "its station file was only partly understood: " + report.skipped.front();
        const auto& systems = data.starSystems;
        if (!systems || systems->empty()) return "its station file holds no star system";
        // An index out of range falls back to the first system: with three systems, both 5 and -1
        // select 0. The sign is tested before the cast, which would turn -1 into a huge number.
        size_t index = data.systemIndex >= 0 && static_cast<size_t>(data.systemIndex) < systems->size()
                           ? static_cast<size_t>(data.systemIndex)
                           : 0;
        if (!(*systems)[index].spaceStation) return "its station file holds no station";
    } catch (const std::exception& e) {
        return fmt::format("its station file cannot be read: {}", e.what());
    }
    if (const Entry* catalog = Find(SaveSystem::pathCatalog.substr(1))) {
        try {
            // Only a missing "ItemData" array counts as no items; an empty array still yields a
            // list and passes.
            if (!JsonHelper::FromJson<Plans::ItemData>(platform::nrbf::ReadStringStream(catalog->bytes)))
                return "its catalog holds no items";
        } catch (const std::exception& e) {
            return fmt::format("its catalog cannot be read: {}", e.what());
        }
    }
    // An empty read-mail file passes, though accept() would reject empty text. accept() returns
    // false on bad JSON instead of throwing, so no try is needed.
    if (const Entry* mail = Find(SaveSystem::pathReadEmails.substr(1)); mail && !mail->bytes.empty()) {
        if (!nlohmann::json::accept(mail->bytes.begin(), mail->bytes.end()))
            return "its read-mail file is not JSON";
    }
    return std::nullopt;
}

}  // namespace com::Kelmora::Farholm::Scripts
