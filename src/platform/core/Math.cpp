/*
 * Supplies the vector, quaternion and scalar helpers that transforms build on, with glm doing the
 * basic algebra. Angles cross the interface in degrees, except the radian step of the vector
 * RotateTowards, and are converted around the glm and trigonometric calls. Lengths near zero are
 * caught before a division, and cosines are clamped before acos, since a rounded 1.0000001 would
 * give NaN. The stepping functions return the target itself once it is within reach, so repeated
 * calls settle on it exactly.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {
constexpr float kEpsilon = 1e-6f;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Magnitude(const Vector3& v) { return glm::length(v); }

Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vector3(0);
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDistanceDelta || dist < kEpsilon) return target;
    return current + d / dist * maxDistanceDelta;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
    float curLen = glm::length(current);
    float tgtLen = glm::length(target);
    // A vector of no length has no direction to turn, so the step becomes a straight move limited
    // by the magnitude delta.
    if (curLen < kEpsilon || tgtLen < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 a = current / curLen;
    Vector3 b = target / tgtLen;
    float newLen = MoveTowards(curLen, tgtLen, maxMagnitudeDelta);
    float dot = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    float angle = std::acos(dot);
    if (angle < kEpsilon) return b * newLen;
    // Capping at the remaining angle prevents overshoot: with 0.2 rad left and a limit of 0.5, the
    // turn is 0.2.
    float step = std::min(angle, maxRadiansDelta);
    Vector3 axis = glm::cross(a, b);
    if (glm::length(axis) < kEpsilon) {
        // Opposite directions: any perpendicular axis will do.
        axis = glm::cross(a, std::abs(a.y) < 0.99f ? vec3::up : vec3::right);
    }
    axis = glm::normalize(axis);
    Vector3 dir = glm::angleAxis(step, axis) * a;
    return glm::normalize(dir) * newLen;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (glm::length(n) < kEpsilon) return kIdentity;
    return glm::angleAxis(glm::radians(degrees), n);
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first on a vector, so this order applies z, then x, then y;
    // EulerAngles() relies on it.
    return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}

Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 the y and z turns share an axis and cannot be told apart, so y takes
        // the whole turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        float d = std::fmod(glm::degrees(rad), 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in
        // range.
        if (d >= 360.0f) d -= 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (glm::length(f) < kEpsilon) return kIdentity;
    // The order of the cross product sets the handedness: up (0,1,0) x forward (0,0,1) gives right
    // (1,0,0).
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) {
        // Looking straight along `up`: keep +x as the right-hand side, a pure pitch.
        r = vec3::right;
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping one when the dot is negative takes the shorter arc.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot is the cosine of half the angle, hence the doubling. Differences below roughly 0.16
    // degrees count as 0, which makes RotateTowards() finish on its target.
    return d > 1.0f - kEpsilon ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the zero case above has already ruled out
    // a division by zero.
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace platform
