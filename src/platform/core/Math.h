#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// y is up, +z is forward, x is right; angles are in degrees. Rotations compose like the engine the
// game was designed on: a positive angle about +y turns +z towards +x (clockwise seen from above).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace vec3

inline const Quaternion kIdentity{1, 0, 0, 0};

float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);                 // zero stays zero
float Angle(const Vector3& from, const Vector3& to);  // unsigned, degrees
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// Turns `current` towards `target` by at most maxRadiansDelta and changes its length by at most
// maxMagnitudeDelta.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);

Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation about z, then x, then y, in degrees.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped
float MoveTowards(float current, float target, float maxDelta);

}  // namespace platform
