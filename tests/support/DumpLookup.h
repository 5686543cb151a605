#pragma once

// Reading back the state dumps a scripted run writes ("dump <file>"): a list of the active objects,
// each with its path and what it shows.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

inline nlohmann::json ReadDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The first dumped object at `path`. Only active objects are dumped, so null means it is not shown.
inline const nlohmann::json* DumpedObject(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& o : dump.at("objects"))
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

// The text of the object at `path` ("" when it has none), or `absent` when it is not dumped.
inline std::string DumpedText(const nlohmann::json& dump, const std::string& path, const std::string& absent = "") {
    const nlohmann::json* o = DumpedObject(dump, path);
    return o ? o->value("text", "") : absent;
}

}  // namespace testsupport
