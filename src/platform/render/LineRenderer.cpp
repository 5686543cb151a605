/*
 * Stores a line's points, converts them to world space on request, and lists the enabled lines
 * through OnEnable and OnDisable.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace platform {

namespace {
std::vector<LineRenderer*>& Registry() {
    static std::vector<LineRenderer*> lines;
    return lines;
}
}  // namespace

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0) return;
    // A gap is filled with p: with 2 points, setting index 5 makes 6, and points 2 to 5 all sit at
    // p instead of at the origin. A negative index is ignored.
    if (index >= positionCount()) positions.resize(index + 1, p);
    positions[index] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // The result is a copy, so changing it does not move the line.
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

const std::vector<LineRenderer*>& LineRenderer::allLines() { return Registry(); }

void LineRenderer::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void LineRenderer::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace platform
