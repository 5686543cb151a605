#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// The procedural shapes the renderer can draw. Each fits the unit cube (-0.5..0.5) before the
// transform's scale; round shapes stand on the y axis.
enum class PrimitiveType : int32_t {
    Box = 0,
    Cylinder,
    Sphere,
    Torus,     // ring in the xz plane, tube radius a fifth of the outer radius
    Cone,      // base at y = -0.5, tip at y = +0.5
    GateRing,  // a heavy segmented ring standing in the xy plane, for jump gates
    Quad,      // a flat square in the xy plane, seen from both sides
    Capsule,
    Rock,  // a lumpy sphere for asteroids
    Count
};

// Draws one primitive with the object's transform. Enable and disable it through Component's enabled
// flag; an inactive object draws nothing.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType kind, Vector4 colour = {1, 1, 1, 1})
        : primitive(kind), color(colour) {}

    PrimitiveType primitive = PrimitiveType::Box;
    Vector4 color{1, 1, 1, 1};  // alpha below 1 draws translucent
    // An emissive surface ignores the lights and glows in its own colour (engine glow, the star).
    bool emissive = false;

    // Every enabled renderer, in no fixed order: enabling and disabling cost the same whatever the count.
    static const std::vector<MeshRenderer*>& allRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Where this renderer sits in the registry, or -1 while it is not in it.
    ptrdiff_t registryIndex_ = -1;
};

}  // namespace platform
