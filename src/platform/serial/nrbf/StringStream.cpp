/*
 * Converts between one string and a complete serialized message, writing records directly but
 * reading through a parsed graph.
 */
#include "platform/serial/nrbf/StringStream.h"

#include "platform/serial/nrbf/Graph.h"
#include "platform/serial/nrbf/RecordWriter.h"

namespace platform::nrbf {

std::vector<uint8_t> WriteStringStream(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() + 32);
    RecordWriter w(out);
    // The root id 1 here must match the id given to the string record below.
    w.Header(1, -1);
    w.ObjectString(1, text);
    w.MessageEnd();
    return out;
}

std::string ReadStringStream(std::span<const uint8_t> bytes) {
    Graph graph = Graph::ParseView(bytes);
    const Object& root = graph.Root();
    if (root.kind != ObjectKind::String) throw FormatError("the stream's root is not a string");
    // Returns an owning copy, because the local graph is destroyed on return.
    return std::string(graph.Text(root));
}

}  // namespace platform::nrbf
