// Feeds arbitrary bytes to the save-file reader. Anything but a clean FormatError (a crash, a sanitizer
// report, another exception, a hang or a runaway allocation) is a finding. Inputs that read as a save
// must also survive a write and a second read unchanged, and the one-pass reader must either leave an
// input to the graph reader or fill what that fills.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "persistence/records/SaveRecordMaps.h"
#include "platform/serial/nrbf/Graph.h"
#include "platform/serial/nrbf/StringStream.h"

namespace nrbf = platform::nrbf;
namespace saves = com::Kelmora::Farholm::Scripts::Saves;

namespace {

// Touches every value of the decoded graph, so bad indices or views show up under the sanitizers.
uint64_t Walk(const nrbf::Graph& g) {
    uint64_t sum = 0;
    auto visit = [&](const nrbf::Value& v) {
        sum += v.bits + static_cast<uint64_t>(v.kind);
        if (v.IsObject()) sum += static_cast<uint64_t>(g.At(v.object).id);
        if (v.IsPrimitive() && v.type == nrbf::PrimitiveType::Decimal) sum += g.DecimalText(v).size();
    };
    for (const auto& o : g.Objects()) {
        switch (o.kind) {
            case nrbf::ObjectKind::Class:
                sum += g.Class(o).name.size() + g.LibraryName(g.Class(o).libraryId).size();
                for (const auto& v : g.Members(o)) visit(v);
                break;
            case nrbf::ObjectKind::String:
                sum += g.Text(o).size();
                break;
            case nrbf::ObjectKind::Array: {
                // Long null tails are legal and cheap to hold; only look at what is stored.
                uint32_t n = o.length < o.count + 16 ? o.length : o.count + 16;
                for (uint32_t i = 0; i < n; ++i) visit(g.Element(o, i));
                break;
            }
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    if (std::optional<saves::SaveData> direct = saves::ReadSaveDataDirect(bytes)) {
        // Taken in one pass: the graph reader must read it whole (a FormatError escaping here is a
        // finding too) and to the same record.
        nrbf::BindReport report;
        saves::SaveData graph = saves::ReadSaveDataFromGraph(bytes, &report);
        if (!report.complete() || saves::WriteSaveData(*direct) != saves::WriteSaveData(graph)) std::abort();
    }
    try {
        volatile uint64_t sink = Walk(nrbf::Graph::Parse(bytes));
        (void)sink;
    } catch (const nrbf::FormatError&) {
        return 0;
    }
    std::vector<uint8_t> once;
    try {
        once = saves::WriteSaveData(saves::ReadSaveData(bytes));
    } catch (const nrbf::FormatError&) {
    }
    if (!once.empty()) {
        // What we write must read back, and to the same record: no FormatError allowed here.
        std::vector<uint8_t> twice = saves::WriteSaveData(saves::ReadSaveData(once));
        if (once != twice) std::abort();
    }
    try {
        nrbf::ReadStringStream(bytes);
    } catch (const nrbf::FormatError&) {
    }
    return 0;
}
