#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace com::Kelmora::Farholm::Scripts {

// One key of a table record: the JSON name and the member it fills. A record type lists its keys, in the
// order they are written, through a `JsonKeys(const Record*)` function beside it (found by argument
// lookup), so the reader and the writer can never disagree about names or order.
template <class Record, class Member>
struct JsonKey {
    const char* name;
    Member Record::*member;
};
// Spelled out because clang 14 does not deduce aggregates' template arguments.
template <class Record, class Member>
JsonKey(const char*, Member Record::*) -> JsonKey<Record, Member>;

// A table text whose values do not fit the record (a string where a number belongs, a number out of
// range). Missing keys are not errors: the member keeps its default.
class JsonRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_record {

using Json = nlohmann::ordered_json;

template <class T>
concept Record = requires(const T* r) {
    JsonKeys(r);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

[[noreturn]] inline void Fail(const std::string& where, const char* expected, const Json& got) {
    throw JsonRecordError(where + ": expected " + expected + ", found " + got.type_name());
}

// A float written as the shortest text that reads back to the same float, so "0.1" stays "0.1"; the
// widened double is the fallback whenever that text would round differently on its way back.
inline double WidenForText(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // fmt writes the shortest round-trip form (not every standard library's to_chars has floats).
    const std::string text = fmt::format("{}", value);
    double shortest = std::strtod(text.c_str(), nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

template <class T>
void Read(const Json& j, T& out, const std::string& where);

template <class T>
Json Write(const T& value);

template <Record T>
void ReadRecord(const Json& j, T& out, const std::string& where) {
    if (!j.is_object()) Fail(where, "an object", j);
    std::apply(
        [&](const auto&... key) {
            (
                [&] {
                    auto it = j.find(key.name);
                    if (it != j.end())
                        Read(*it, out.*(key.member), where.empty() ? key.name : where + "." + key.name);
                }(),
                ...);
        },
        JsonKeys(static_cast<const T*>(nullptr)));
}

template <Record T>
Json WriteRecord(const T& value) {
    Json j = Json::object();
    std::apply([&](const auto&... key) { ((j[key.name] = Write(value.*(key.member))), ...); },
               JsonKeys(static_cast<const T*>(nullptr)));
    return j;
}

template <class T>
void Read(const Json& j, T& out, const std::string& where) {
    // A null value reads like a missing key; it is also what a non-finite float was written as.
    if (j.is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(where, "true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                throw JsonRecordError(where + ": " + std::to_string(v) + " does not fit a 32-bit integer");
            out = static_cast<int32_t>(v);
        } else if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                throw JsonRecordError(where + ": " + std::to_string(v) + " does not fit a 32-bit integer");
            out = static_cast<int32_t>(v);
        } else {
            Fail(where, "a whole number", j);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) Fail(where, "a number", j);
        out = static_cast<float>(j.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(where, "a string", j);
        out = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail(where, "an array", j);
        T list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            list.emplace_back();
            Read(j[i], list.back(), where + "[" + std::to_string(i) + "]");
        }
        out = std::move(list);
    } else {
        static_assert(Record<T>, "a table member must be bool, int, float, string, a list or a record");
        ReadRecord(j, out, where);
    }
}

template <class T>
Json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(WidenForText(value));
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& element : value) list.push_back(Write(element));
        return list;
    } else {
        static_assert(Record<T>, "a table member must be bool, int, float, string, a list or a record");
        return WriteRecord(value);
    }
}

}  // namespace json_record
}  // namespace com::Kelmora::Farholm::Scripts
