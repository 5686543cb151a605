/*
 * Declares the pose of a scene node as three local fields, from which world values are worked out
 * on demand through the chain of parents. Nothing is cached, so a write to a field or a change in
 * an ancestor shows in the next world read, at a cost that grows with depth. World setters
 * translate their argument into the local fields and leave the ancestors as they are.
 */
#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

// Self takes a delta or turn along the object's own rotated axes, World along the fixed scene
// axes.
enum class Space { World, Self };

// Position, rotation and scale of a GameObject relative to its parent. The hierarchy itself lives in
// GameObject; a Transform reaches its parent and children through it.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const;
    // A null parent makes the object a root. Without worldPositionStays the local fields are kept,
    // so the object usually jumps in the world.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by name, or a slash-separated path of names below this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;

    // These fields may be written directly; no notice or refresh is needed. Keep localRotation at
    // unit length, as the direction and point conversions expect a pure rotation.
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = vec3::up);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

private:
    // Not owned: the transform is a member of this GameObject, so pointers to it are valid only as
    // long as that object lives.
    GameObject* gameObject_;
};

}  // namespace platform
