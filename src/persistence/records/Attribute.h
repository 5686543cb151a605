#pragma once

#include <optional>
#include <string>

#include "persistence/records/GlobalEnums.h"

namespace com::Kelmora::Farholm::Scripts::Attributes {

// An amount of one resource: a reward, a cost, a queued login prize.
struct Attribute {
    std::optional<std::string> name;
    float value = 0;
    AttributeType attribute = AttributeType::Mineral;

    Attribute() = default;
    // Leaves the name null.
    Attribute(AttributeType type, float amount) : value(amount), attribute(type) {}

    const std::optional<std::string>& GetName() const { return name; }
    void SetName(std::optional<std::string> text) { name = std::move(text); }
    float GetValue() const { return value; }
    void SetValue(float v) { value = v; }
    void AddValue(float v) { value += v; }
    void SubtractValue(float v) { value -= v; }
    AttributeType GetAttributeType() const { return attribute; }
    void SetAttributeType(AttributeType type) { attribute = type; }

    bool operator==(const Attribute&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::Attributes
