/*
 * Builds the triangle meshes of the primitive shapes from a few helpers: quads, boxes, discs and
 * grids bent into curved surfaces. Each helper appends to the same MeshData and offsets its
 * indices by the vertices already there, so one shape can be made of several parts. The shapes are
 * centred on the origin and fit in a unit cube, which leaves size to the object's scale.
 * BuildPrimitive ends with Orient, so the normals decide which way the triangles wind.
 */
#include "platform/backend/gl/Meshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform::gpu {

namespace {

constexpr float kPi = glm::pi<float>();

void AddQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    // Each quad gets four vertices of its own, even where boxes share corners, so that every face
    // keeps a flat normal and its edges stay sharp.
    for (Vector3 p : {a, b, c, d}) m.vertices.push_back({p, n});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Quads face the side their corners wind counter-clockwise around, seen from outside.
void AddBox(MeshData& m, Vector3 c, Vector3 h) {
    // Turns corner signs into points: c is the centre and h holds half the size along each axis.
    auto P = [&](float x, float y, float z) { return c + Vector3(x * h.x, y * h.y, z * h.z); };
    AddQuad(m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), {1, 0, 0});
    AddQuad(m, P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), {-1, 0, 0});
    AddQuad(m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), {0, 1, 0});
    AddQuad(m, P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), {0, -1, 0});
    AddQuad(m, P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), {0, 0, 1});
    AddQuad(m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), {0, 0, -1});
}

// A grid of (u, v) in 0..1 wrapped by `at` into a surface; `at` returns position and normal.
void AddSurface(MeshData& m, int nu, int nv, const std::function<MeshVertex(float, float)>& at) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    // Both ends of each direction are included, giving (nu + 1) * (nv + 1) vertices. On a closed
    // surface the last column repeats the first, so no index has to wrap round.
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i)
            m.vertices.push_back(at(static_cast<float>(i) / nu, static_cast<float>(j) / nv));
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            // Corners of one cell, with rows nu + 1 vertices apart: for nu = 24, cell i = 1, j = 1
            // has a = 26, b = 27, c = 51 and d = 52 past base.
            uint32_t a = base + j * (nu + 1) + i, b = a + 1, c = a + (nu + 1), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
}

void AddDisc(MeshData& m, float y, float r, int segments, bool up) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    Vector3 n = up ? Vector3(0, 1, 0) : Vector3(0, -1, 0);
    m.vertices.push_back({{0, y, 0}, n});
    // The first rim point is repeated at the end, so the last triangle can use p + 1 like the
    // others.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        m.vertices.push_back({{r * std::sin(a), y, r * std::cos(a)}, n});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t p = base + 1 + i, q = p + 1;
        // Centre, p, q winds counter-clockwise seen from above; the lower disc swaps p and q to
        // face down.
        if (up)
            m.indices.insert(m.indices.end(), {base, p, q});
        else
            m.indices.insert(m.indices.end(), {base, q, p});
    }
}

MeshVertex SpherePoint(float u, float v, float r, Vector3 centre = {}) {
    // v runs from the bottom pole at 0 through the equator at 0.5 to the top pole at 1. The
    // capsule relies on this to take one half at a time.
    float theta = u * 2 * kPi, phi = v * kPi;
    Vector3 n{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
    return {centre + n * r, n};
}

// R reaches from the centre to the middle of the tube and r is the tube's own radius, so 0.4 and
// 0.1 give an outer radius of 0.5.
void AddTorus(MeshData& m, float R, float r, int nu, int nv, bool standing) {
    AddSurface(m, nu, nv, [&](float u, float v) {
        float a = u * 2 * kPi, b = v * 2 * kPi;
        Vector3 ring{std::sin(a), 0, std::cos(a)};
        Vector3 n = ring * std::cos(b) + Vector3(0, -std::sin(b), 0);
        Vector3 p = ring * (R + r * std::cos(b)) + Vector3(0, -r * std::sin(b), 0);
        if (standing) {  // turn the ring up into the xy plane
            // This is a quarter turn about the x axis and not a mirroring, so the winding is kept.
            p = {p.x, p.z, -p.y};
            n = {n.x, n.z, -n.y};
        }
        return MeshVertex{p, n};
    });
}

// Cheap deterministic bumps, so every asteroid has the same lumpy silhouette and tints tell them apart.
float Lump(Vector3 n) {
    // The three amplitudes add up to 0.28, so the factor lies between 0.72 and 1.28. The rock
    // divides by 1.28 to stay within radius 0.5.
    return 1 + 0.14f * std::sin(5.1f * n.x + 1.3f) * std::cos(4.3f * n.y + 0.7f) +
           0.09f * std::sin(9.7f * n.z + 2.1f * n.x) + 0.05f * std::cos(13.0f * n.y + 3.0f * n.z);
}

// Makes every triangle wind counter-clockwise around its vertices' normals, whichever way the
// parametrisation happened to run.
void Orient(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        // A negative dot product means that the triangle faces against its normals, and swapping
        // two corners turns it round. Collapsed triangles at the poles give about zero, and their
        // order does not matter.
        if (glm::dot(n, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType kind, bool coarse) {
    MeshData m;
    // Segment counts: the fine mesh for what is near, about a third of them for what is small on screen.
    auto seg = [coarse](int fine) { return coarse ? std::max(6, fine / 3) : fine; };
    switch (kind) {
        case PrimitiveType::Box:
        // Count is not a shape of its own; it gets a box so that the mesh is not empty.
        case PrimitiveType::Count:
            AddBox(m, {}, {0.5f, 0.5f, 0.5f});
            break;
        case PrimitiveType::Cylinder:
            AddSurface(m, seg(24), 1, [](float u, float v) {
                float a = u * 2 * kPi;
                Vector3 n{std::sin(a), 0, std::cos(a)};
                return MeshVertex{n * 0.5f + Vector3(0, v - 0.5f, 0), n};
            });
            AddDisc(m, 0.5f, 0.5f, seg(24), true);
            AddDisc(m, -0.5f, 0.5f, seg(24), false);
            break;
        case PrimitiveType::Sphere:
            // With the coarse setting 24 becomes 8, while 14 / 3 = 4 is raised to the minimum of
            // 6.
            AddSurface(m, seg(24), seg(14), [](float u, float v) { return SpherePoint(u, v, 0.5f); });
            break;
        case PrimitiveType::Torus:
            AddTorus(m, 0.4f, 0.1f, seg(32), seg(10), false);
            break;
        case PrimitiveType::Cone: {
            // The side leans inwards, so its normal tilts up by the same angle, about 26.6
            // degrees. Purely horizontal normals would light the cone like a cylinder.
            const float slope = std::atan2(0.5f, 1.0f);  // radius 0.5 over height 1
            AddSurface(m, seg(24), 1, [&](float u, float v) {
                float a = u * 2 * kPi;
                Vector3 out{std::sin(a), 0, std::cos(a)};
                Vector3 n = out * std::cos(slope) + Vector3(0, std::sin(slope), 0);
                // The top row collapses into the tip, but each copy keeps the normal of its own
                // direction, so the shading stays round up to the point.
                return MeshVertex{out * (0.5f * (1 - v)) + Vector3(0, v - 0.5f, 0), n};
            });
            AddDisc(m, -0.5f, 0.5f, seg(24), false);
            break;
        }
        case PrimitiveType::GateRing: {
            AddTorus(m, 0.42f, 0.05f, seg(36), seg(8), true);
            // Eight clamps hold the ring; they make the gate readable as a machine from far away.
            for (int i = 0; i < 8; ++i) {
                float a = 2 * kPi * i / 8;
                // The clamps sit on the ring's centre line; the one at the top reaches 0.42 + 0.08
                // = 0.5, the edge of the unit cube.
                Vector3 c{std::sin(a) * 0.42f, std::cos(a) * 0.42f, 0};
                Vector3 h = std::abs(std::sin(a)) > 0.7f   ? Vector3(0.08f, 0.05f, 0.09f)
                            : std::abs(std::cos(a)) > 0.7f ? Vector3(0.05f, 0.08f, 0.09f)
                                                           : Vector3(0.065f, 0.065f, 0.09f);
                AddBox(m, c, h);
            }
            break;
        }
        case PrimitiveType::Quad:
            // Two quads back to back, because the renderer culls back faces and a single one would
            // vanish from behind.
            AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
            AddQuad(m, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 0, 1});
            break;
        case PrimitiveType::Capsule: {
            const float r = 0.25f;
            AddSurface(m, seg(16), seg(5), [&](float u, float v) {
                // Halving v takes only the lower hemisphere, which then moves down by 0.25. With a
                // middle part 0.5 long and an upper cap moved up likewise, the capsule is 1 high.
                MeshVertex s = SpherePoint(u, v * 0.5f, r);
                s.position.y -= 0.5f - r;
                return s;
            });
            AddSurface(m, seg(16), 1, [&](float u, float v) {
                float a = u * 2 * kPi;
                Vector3 n{std::sin(a), 0, std::cos(a)};
                return MeshVertex{n * r + Vector3(0, (v - 0.5f) * (1 - 2 * r), 0), n};
            });
            AddSurface(m, seg(16), seg(5), [&](float u, float v) {
                MeshVertex s = SpherePoint(u, 0.5f + v * 0.5f, r);
                s.position.y += 0.5f - r;
                return s;
            });
            break;
        }
        case PrimitiveType::Rock: {
            AddSurface(m, seg(14), seg(9), [](float u, float v) {
                MeshVertex s = SpherePoint(u, v, 0.5f);
                s.position = s.normal * 0.5f * Lump(s.normal) / 1.28f;
                return s;
            });
            // The winding has to be settled before the normals are summed, or triangles facing
            // inwards would cancel out their neighbours.
            Orient(m);
            // Normals from the bumps, not from the sphere, so the light catches the lumps.
            for (auto& vtx : m.vertices) vtx.normal = Vector3(0);
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                auto& a = m.vertices[m.indices[i]];
                auto& b = m.vertices[m.indices[i + 1]];
                auto& c = m.vertices[m.indices[i + 2]];
                // The cross product is left unnormalised: its length grows with the triangle's
                // area, so large faces weigh more in the averaged normal.
                Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
                a.normal += n;
                b.normal += n;
                c.normal += n;
            }
            for (auto& vtx : m.vertices) vtx.normal = Normalized(vtx.normal);
            break;
        }
    }
    Orient(m);
    return m;
}

}  // namespace platform::gpu
