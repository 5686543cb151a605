/*
 * Converts between a node's stored local pose and its world pose by recursing through the parents.
 * Getters compose the chain from the root down, while setters undo the parent's part and store
 * only the local result. Moves, turns and LookAt go through these setters or write localRotation
 * directly. Changes of parent or sibling order are passed to GameObject, which owns the lists.
 */
#include "platform/core/Transform.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"

namespace platform {

Transform* Transform::parent() const {
    GameObject* p = gameObject_->parent();
    return p ? &p->transform : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The world pose must be taken before Reparent(), because afterwards these getters would go
    // through the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    gameObject_->Reparent(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1);
        // World scale 2 under a parent of scale 4 is stored as 0.5; on an axis where the parent's
        // scale is 0, the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
}

int Transform::childCount() const { return static_cast<int>(gameObject_->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& kids = gameObject_->children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return &kids[index]->transform;
}

Transform* Transform::Find(std::string_view path) const {
    // An empty path yields this transform itself, which Scene::Find relies on for a path ending in
    // a slash.
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : cur->gameObject_->children()) {
            if (child->name == head) {
                next = &child->transform;
                // Only the first child of that name is followed; if the rest of the path fails
                // below it, later namesakes are not tried.
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const { return gameObject_->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject_->MoveToSiblingIndex(index); }
// The oversized index is clamped to the last position by MoveToSiblingIndex().
void Transform::SetAsLastSibling() { gameObject_->MoveToSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { gameObject_->MoveToSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself; a null argument gives
    // false.
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    // Cancels the parent's rotation, since rotation() multiplies it back on the left. Normalizing
    // stops rounding errors from building up over repeated turns.
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Euler(d)); }
Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& d) { localRotation = Euler(d); }

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies axis by axis and ignores rotations, so it is only approximate under a rotated,
    // unevenly scaled parent.
    return p ? p->lossyScale() * localScale : localScale;
}

Vector3 Transform::forward() const { return rotation() * vec3::forward; }
Vector3 Transform::right() const { return rotation() * vec3::right; }
Vector3 Transform::up() const { return rotation() * vec3::up; }

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(position() + rotation() * delta);
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Euler(eulerDegrees);
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = AngleAxis(degrees, axis);
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Rotates the offset from the pivot: a position (0,0,1) turned 90 degrees about +y around the
    // origin lands on (1,0,0). The second call turns the object by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target at this position gives no direction, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotation, then offset: local (1,0,0) with scale 2, no rotation and localPosition
    // (5,0,0) becomes (7,0,0) in the parent's space.
    Vector3 p = localRotation * (localScale * local) + localPosition;
    const Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* par = parent();
    // Undoes TransformPoint() in reverse, outermost parent first: (7,0,0) less (5,0,0), divided by
    // 2, is (1,0,0) again.
    Vector3 p = par ? par->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation) * (p - localPosition);
    // A zero scale has flattened the axis and its coordinate cannot be recovered, so 0 is
    // returned.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

}  // namespace platform
