#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace platform::gpu {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// The shape of each PrimitiveType, built once at start-up, finely divided or coarse (for objects that
// cover few pixels).
MeshData BuildPrimitive(PrimitiveType kind, bool coarse = false);

}  // namespace platform::gpu
