#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// A polyline of constant width drawn facing the camera (routes on the map, tractor beams).
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // otherwise positions are in the object's local space
    float width = 0.2f;
    Vector4 color{1, 1, 1, 1};
    bool loop = false;  // joins the last point back to the first

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, const Vector3& p);
    // The points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;

    static const std::vector<LineRenderer*>& allLines();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
