#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class LightType : int32_t { Directional = 0, Point = 1 };

// A light in the scene. A directional light shines along its transform's forward; a point light falls
// off to nothing at `range`.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Vector4 color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;

    static const std::vector<Light*>& allLights();

    void OnEnable() override;
    void OnDisable() override;
};

// Light that reaches every surface regardless of the scene's lights, so the dark side of the station
// is never pure black.
struct RenderSettings {
    static inline Vector4 ambientLight{0.2f, 0.21f, 0.27f, 1};
};

}  // namespace platform
