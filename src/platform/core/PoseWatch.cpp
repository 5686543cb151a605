/*
 * Compares the kept copies of the local fields with the live chain from a transform upwards, and
 * rewrites only the part of the copy that no longer matches.
 */
#include "platform/core/PoseWatch.h"

#include "platform/core/GameObject.h"
#include "platform/core/SameBits.h"

namespace platform {

namespace {

// The parent without a call: the watch walks up a chain on every look.
const Transform* Above(const Transform* t) {
    const GameObject* parent = t->gameObject()->parent();
    return parent ? &parent->transform : nullptr;
}

}  // namespace

bool PoseWatch::Moved(const Transform& transform, const Transform* checked) {
    const Transform* t = &transform;
    auto seen = chain_.begin();
    for (; t != checked && t && seen != chain_.end(); t = Above(t), ++seen)
        if (seen->transform != t || !SameBits(seen->position, t->localPosition) ||
            !SameBits(seen->rotation, t->localRotation) || !SameBits(seen->scale, t->localScale))
            break;
    // A matching copy is not enough: the walk must also end where it did last time, at `checked`
    // or the root, with no entries left over.
    if (looked_ && (t == checked || !t) && seen == chain_.end() && t == stop_) return false;
    chain_.erase(seen, chain_.end());
    for (; t != checked && t; t = Above(t)) chain_.push_back({t, t->localPosition, t->localRotation, t->localScale});
    stop_ = t;
    looked_ = true;
    return true;
}

}  // namespace platform
