#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nrbf {

// A message whose root object is one string: header, BinaryObjectString with id 1, MessageEnd.
std::vector<uint8_t> WriteStringStream(std::string_view text);
// The root string of a message. Throws FormatError for a malformed stream or a root that is not a
// string (a null root included).
std::string ReadStringStream(std::span<const uint8_t> bytes);

}  // namespace platform::nrbf
