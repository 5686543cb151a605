#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Transform;

// Tells whether a transform may stand elsewhere in the world than when it was last looked at. A
// world pose follows from nothing but the local fields of the transform and of every parent above
// it, and those are written directly all over the game, so the watch keeps a copy of each and
// compares them bit for bit: far cheaper than working the pose out again, and never fooled.
class PoseWatch {
public:
    // True at the first look, for another transform, after a change of parents, and whenever a
    // local position, rotation or scale from here to the root differs from the last look.
    bool Moved(const Transform& transform);

private:
    struct Seen {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Seen> chain_;
};

}  // namespace platform
