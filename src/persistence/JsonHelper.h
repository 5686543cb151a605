#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/JsonRecord.h"

namespace com::Kelmora::Farholm::Scripts {

// Every table travels as an object with one member, "ItemData", holding the array of records, whatever
// the record type is. The shipped assets hold the bare array and are wrapped by fixJson first.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> ItemData;

        friend constexpr auto JsonKeys(const Wrapper*) {
            return std::tuple{JsonKey{"ItemData", &Wrapper::ItemData}};
        }
    };

    // The records of the wrapper's array; nullopt when the text holds no such array. Text that is not
    // JSON, or values that do not fit the record, throw (nlohmann::json::exception or JsonRecordError);
    // the readers decide what that means for them.
    template <class T>
    static std::optional<std::vector<T>> FromJson(const std::string& json) {
        auto root = json_record::Json::parse(json);
        if (!root.is_object()) return std::nullopt;
        auto it = root.find("ItemData");
        if (it == root.end() || !it->is_array()) return std::nullopt;
        Wrapper<T> wrapper;
        json_record::ReadRecord(root, wrapper, "");
        return std::move(wrapper.ItemData);
    }

    // Compact unless prettyPrint. A failure (a text member that is not valid UTF-8) is logged and gives
    // nullopt.
    template <class T>
    static std::optional<std::string> ToJson(const std::vector<T>& array, bool prettyPrint) {
        try {
            return Dump(array, prettyPrint);
        } catch (const std::exception& e) {
            LogFailure(e.what());
            return std::nullopt;
        }
    }

    // Same, compact, and the failure reaches the caller.
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return Dump(array, false);
    }

    static std::string fixJson(const std::string& value) { return "{\"ItemData\":" + value + "}"; }

private:
    template <class T>
    static std::string Dump(const std::vector<T>& array, bool prettyPrint) {
        return json_record::WriteRecord(Wrapper<T>{array}).dump(prettyPrint ? 4 : -1);
    }

    static void LogFailure(const std::string& message);
};

}  // namespace com::Kelmora::Farholm::Scripts
