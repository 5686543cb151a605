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
    //
    // `checked`, when given, is a parent whose own pose the caller has just looked at with another
    // watch (a parent of that watch's transform will do): the walk stops there instead of comparing
    // the rest of the way up again. Reaching it somewhere else in the chain than last time counts
    // as a move.
    bool Moved(const Transform& transform, const Transform* checked = nullptr);

private:
    struct Seen {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Seen> chain_;
    const Transform* stop_ = nullptr;  // where the last walk ended: `checked`, or null at the root
    bool looked_ = false;
};

}  // namespace platform
