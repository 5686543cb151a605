#pragma once

#include <optional>
#include <vector>

namespace com::Kelmora::Farholm::Scripts {

struct JumpGateData {
    std::optional<std::vector<float>> location;  // x, y, z
    std::optional<std::vector<float>> rotation;  // x, y, z of the orientation quaternion; w is not kept

    bool operator==(const JumpGateData&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts
