/*
 * Turns the scene's cameras, meshes, lights, particles and lines into OpenGL draw calls. Init must
 * succeed first: it builds the shaders, uploads the meshes and records the vertex layouts. Render
 * then sorts the enabled cameras, and DrawCamera runs the passes for each in turn: stars, meshes,
 * lines, smoke, glow. The passes after the stars refill scratch lists held in the object, stream
 * them to the GPU and draw them, instanced except for the lines. They also lean on each other's GL
 * state: opaque meshes need the depth mask on, and lines need the culling that DrawMeshes switches
 * off at its end.
 */
#include "platform/backend/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/Meshes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace platform::gpu {

namespace {

// Must match the array sizes and the loop bound of 8 written out in kMeshVertex; change them
// together.
constexpr int kMaxLights = 8;

// Lighting is worked out per vertex: the software renderer the game must also run on pays for every
// fragment, and the primitives are finely enough divided for the shading to stay smooth.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz: position, or the direction a directional light shines; w: 0 directional, 1 point
uniform vec4 uLightColor[8];  // rgb: colour times intensity; w: range
out vec4 vColor;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
    if (aParams.x > 0.5) {
        vColor = aColor;
        return;
    }
    mat3 a = mat3(m);
    // The cofactor matrix keeps normals at right angles to stretched surfaces.
    mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
    vec3 n = normalize(cof * aNormal);
    vec3 v = normalize(uCameraPos - w.xyz);
    // The ambient light comes more from above than below, so even a face the star does not reach shows
    // which way it is turned.
    vec3 diffuse = uAmbient * (1.0 + 0.35 * n.y);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 l;
        float att = 1.0;
        if (uLightPos[i].w < 0.5) {
            l = -normalize(uLightPos[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - w.xyz;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float r = max(uLightColor[i].w, 1e-4);
            float x = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
            att = x * x;
        }
        float nl = max(dot(n, l), 0.0);
        diffuse += uLightColor[i].rgb * nl * att;
        vec3 h = normalize(l + v);
        specular += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 24.0) * 0.25 * att * step(0.001, nl);
    }
    // A cool rim keeps silhouettes readable against the black sky.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 c = aColor.rgb * diffuse + specular + rim * vec3(0.10, 0.14, 0.22);
    // A soft shoulder above 0.8, so a bright star does not burn a hull to flat white.
    vec3 over = max(c - 0.8, 0.0);
    c = min(c, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
    vColor = vec4(c, aColor.a);
}
)";

// The colour arrives already lit from the vertex stage, so nothing is left to compute here.
const char* kMeshFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Expands one instance into a four-corner quad. Particles are sized in world units along the
// camera's right and up vectors. Stars use w = 0, which drops the camera's translation, so moving
// the camera never brings them nearer.
const char* kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenter;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform int uMode;
uniform vec2 uPixel;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    if (uMode == 1) {
        // Sky: a direction seen from the camera, sized in pixels, pinned just inside the far plane.
        vec4 c = uViewProj * vec4(aCenter.xyz, 0.0);
        c.xy += aCorner * aCenter.w * uPixel * c.w;
        gl_Position = vec4(c.xy, c.w * 0.9999, c.w);
    } else {
        vec3 p = aCenter.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aCenter.w * 0.5);
        gl_Position = uViewProj * vec4(p, 1.0);
    }
}
)";

const char* kBillboardFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform int uMode;
layout(location = 0) out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float a;
    if (uMode == 1) {
        a = exp(-r2 * 9.0) + 0.25 * exp(-r2 * 2.5);
    } else {
        float s = 1.0 - r2;
        a = s * s;
    }
    a *= vColor.a;
    // Premultiplied, so one output serves additive glow and blended smoke alike.
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// Positions are already in world space, because DrawLines builds the ribbons on the CPU.
const char* kLineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A fixed sky: the same stars every run. A third crowd along one great circle, like a galaxy's band.
std::vector<float> MakeStarfield(int count, uint32_t seed, std::vector<float>& out) {
    // A linear congruential step that wraps at 32 bits. Dropping the low 8 bits leaves 24, which a
    // float holds exactly, so the result lies in [0, 1). Adding, removing or reordering a call
    // changes the rest of the sky.
    auto next = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    out.clear();
    for (int i = 0; i < count; ++i) {
        Vector3 d;
        // Points in the cube but outside the unit ball are drawn again, otherwise stars would
        // bunch towards the cube's corners. Points close to the centre are refused because they
        // have no dependable direction to normalise.
        do {
            d = {next() * 2 - 1, next() * 2 - 1, next() * 2 - 1};
        } while (glm::dot(d, d) > 1 || glm::dot(d, d) < 1e-4f);
        d = glm::normalize(d);
        // Squashing y to 12% gathers the star near the horizontal plane; adding 0.3 of x then
        // tilts that plane, so the band runs along y = 0.3x.
        if (i % 3 == 0) {
            d.y *= 0.12f;
            d = glm::normalize(glm::vec3(d.x, d.y + 0.3f * d.x, d.z));
        }
        float big = next();
        // About 1.5% of the stars are large, 8.5% medium, and the rest spread between 2.2 and 3.2
        // pixels.
        float size = big > 0.985f ? 5.5f : big > 0.9f ? 3.6f : 2.2f + next();
        // The product of two draws averages a quarter, so dim stars dominate: brightness runs from
        // 0.35 to 1 with a mean near 0.51.
        float bright = 0.35f + 0.65f * next() * next();
        float t = next();
        Vector3 tint = t < 0.2f    ? Vector3(0.7f, 0.8f, 1.0f)
                       : t < 0.8f  ? Vector3(1, 1, 1)
                       : t < 0.93f ? Vector3(1, 0.9f, 0.7f)
                                   : Vector3(1, 0.7f, 0.6f);
        // Eight floats a star, in the order of Billboard: direction, size, tint, brightness as
        // alpha. Init copies them out by these offsets.
        out.insert(out.end(), {d.x, d.y, d.z, size, tint.x, tint.y, tint.z, bright});
    }
    return out;
}

// True when a sphere lies wholly beyond one of the four side planes of the view, or behind the eye.
bool OutsideView(const glm::mat4& m, const Vector3& centre, float radius) {
    // glm stores columns, so a row of the matrix takes one element from each column.
    auto row = [&](int k) { return glm::vec4(m[0][k], m[1][k], m[2][k], m[3][k]); };
    glm::vec4 w = row(3), p(centre, 1);
    // A visible point satisfies -w <= x <= w, and likewise for y, so w plus or minus a row is a
    // plane whose positive side faces inwards. The last entry is the near limit, z >= -w; the far
    // plane is not tested.
    for (glm::vec4 plane : {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2)}) {
        float len = glm::length(glm::vec3(plane));
        // The planes are not normalised, so the radius is scaled by the normal's length instead.
        // With length 2, a dot product of -3 means 1.5 units outside: a sphere of radius 1 is
        // rejected and one of radius 2 is kept. A false result does not prove visibility, since a
        // sphere near a corner can miss the view without lying beyond any single plane.
        if (len > 0 && glm::dot(plane, p) < -radius * len) return true;
    }
    return false;
}

}  // namespace

// Needs a current context and gl::Load done beforehand. Stops at the first shader that fails,
// leaving its message in `error`. Call it once: a second run would append the stars again.
bool SceneRenderer::Init(GlslDialect dialect, std::string& error) {
    if (!meshShader_.Build(dialect, kMeshVertex, kMeshFragment, error)) return false;
    if (!billboardShader_.Build(dialect, kBillboardVertex, kBillboardFragment, error)) return false;
    if (!lineShader_.Build(dialect, kLineVertex, kLineFragment, error)) return false;

    for (size_t k = 0; k < meshes_.size(); ++k) {
        // Even slots hold the fine mesh and odd ones the coarse, so slot 5 is the coarse form of
        // kind 2. DrawMeshes picks its slots by the same rule.
        MeshData data = BuildPrimitive(static_cast<PrimitiveType>(k / 2), k % 2 == 1);
        MeshBuffers& b = meshes_[k];
        gl::GenVertexArrays(1, &b.vao);
        gl::BindVertexArray(b.vao);
        gl::GenBuffers(1, &b.vbo);
        gl::BindBuffer(GL_ARRAY_BUFFER, b.vbo);
        gl::BufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(),
                       GL_STATIC_DRAW);
        FloatAttribute(0, 3, sizeof(MeshVertex), 0);
        FloatAttribute(1, 3, sizeof(MeshVertex), sizeof(Vector3));
        gl::GenBuffers(1, &b.ibo);
        // The index buffer binding belongs to the vertex array, so it must be made while b.vao is
        // bound; drawing later needs only the vertex array.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(),
                       GL_STATIC_DRAW);
        b.indexCount = static_cast<GLsizei>(data.indices.size());
        b.instances.Create();
        b.instances.Bind();
        // Locations 2 to 5 take the model matrix by columns, 6 the colour and 7 the parameters,
        // each 16 bytes further into Instance. Its field order must therefore follow the shader's
        // inputs.
        for (GLuint i = 0; i < 6; ++i) FloatAttribute(2 + i, 4, sizeof(Instance), sizeof(float) * 4 * i, true);
    }

    // Ordered for a triangle strip: bottom left, bottom right, top left, top right.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl::GenVertexArrays(1, &billboardVao_);
    gl::BindVertexArray(billboardVao_);
    gl::GenBuffers(1, &quadVbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    FloatAttribute(0, 2, 0, 0);
    billboards_.Create();
    billboards_.Bind();
    FloatAttribute(1, 4, sizeof(Billboard), 0, true);
    FloatAttribute(2, 4, sizeof(Billboard), 16, true);

    gl::GenVertexArrays(1, &lineVao_);
    gl::BindVertexArray(lineVao_);
    lines_.Create();
    lines_.Bind();
    FloatAttribute(0, 3, sizeof(LineVertex), 0);
    FloatAttribute(1, 4, sizeof(LineVertex), 12);
    gl::BindVertexArray(0);

    std::vector<float> raw;
    MakeStarfield(2200, 20240611u, raw);
    for (size_t i = 0; i + 7 < raw.size(); i += 8) {
        Billboard b;
        std::memcpy(b.center, &raw[i], sizeof(b.center));
        std::memcpy(b.color, &raw[i + 4], sizeof(b.color));
        stars_.push_back(b);
    }
    return true;
}

// Counters restart here and then add up over the cameras, so a mesh seen by two cameras counts
// twice in lastStats.
void SceneRenderer::Render(int width, int height, float pixelScale) {
    stats_ = {};
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Lower depth draws first and later cameras paint over it. The stable sort keeps cameras of
    // equal depth in their listed order, so they do not swap between frames.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    gl::Viewport(0, 0, width, height);
    // Without a camera the frame is still cleared to black, so old contents do not remain on
    // screen.
    if (cams.empty()) {
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (size_t i = 0; i < cams.size(); ++i) DrawCamera(*cams[i], i == 0, width, height, pixelScale);
}

void SceneRenderer::DrawCamera(const Camera& cam, bool first, int width, int height, float pixelScale) {
    // glClear leaves depth untouched while the depth mask is off, so it is switched on before
    // clearing.
    gl::DepthMask(GL_TRUE);
    if (first) {
        const Vector4& bg = cam.backgroundColor;
        gl::ClearColor(bg.x, bg.y, bg.z, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // A later camera keeps the picture beneath it but starts with fresh depth, so its objects
        // are not hidden by those of an earlier camera.
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
    if (cam.drawStarfield && first) DrawBillboards(stars_, cam, 1, width, height, pixelScale);
    DrawMeshes(cam, height);
    DrawLines(cam);

    glow_.clear();
    smoke_.clear();
    for (ParticleSystem* ps : ParticleSystem::allSystems()) {
        if (!ps->isActiveAndEnabled()) continue;
        auto& out = ps->additive ? glow_ : smoke_;
        for (const Particle& p : ps->particles()) {
            Vector3 w = ps->WorldPosition(p);
            Vector4 c = ps->ColorOf(p);
            out.push_back({{w.x, w.y, w.z, ps->SizeOf(p)}, {c.x, c.y, c.z, c.w}});
        }
    }
    stats_.particles += static_cast<int>(glow_.size() + smoke_.size());
    // Smoke goes before glow: blended smoke would dim whatever glow was already there, while glow
    // only adds light.
    DrawBillboards(smoke_, cam, 0, width, height, pixelScale);
    DrawBillboards(glow_, cam, 2, width, height, pixelScale);
}

void SceneRenderer::DrawMeshes(const Camera& cam, int height) {
    for (auto& v : opaque_) v.clear();
    for (auto& v : translucent_) v.clear();
    glm::mat4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    // Pixels covered by one world unit at depth 1: clip space is two units tall, hence the half.
    const float pixelsPerUnit = cam.projectionMatrix()[1][1] * 0.5f * static_cast<float>(height);
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
        // Fully transparent meshes would change no pixel in the blended pass, so they are skipped.
        if (!r->isActiveAndEnabled() || r->color.w <= 0) continue;
        const Transform& t = r->gameObject()->transform;
        Vector3 p = t.position(), sc = t.lossyScale();
        // Whatever lies wholly outside the view costs the software renderer its vertices all the same.
        float radius = 0.87f * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
        if (!cam.orthographic && OutsideView(viewProj, p, radius)) continue;
        // Scale applies first, then rotation, then translation; another order would shear or
        // displace the mesh.
        glm::mat4 m = glm::translate(glm::mat4(1), p) * glm::mat4_cast(t.rotation());
        m = glm::scale(m, sc);
        Instance inst;
        std::memcpy(inst.model, glm::value_ptr(m), sizeof(inst.model));
        inst.color[0] = r->color.x;
        inst.color[1] = r->color.y;
        inst.color[2] = r->color.z;
        inst.color[3] = r->color.w;
        inst.params[0] = r->emissive ? 1.0f : 0.0f;
        inst.params[1] = inst.params[2] = inst.params[3] = 0;
        auto kind = static_cast<size_t>(r->primitive);
        // An unknown primitive value falls back to the first kind, which keeps the slot index
        // inside the arrays.
        if (kind >= static_cast<size_t>(PrimitiveType::Count)) kind = 0;
        // Under about twenty pixels across, the coarse mesh looks the same and costs a third.
        float depth = cam.orthographic ? 1.0f : std::max(1e-3f, (viewProj * glm::vec4(p, 1)).w);
        // With a projection factor of 1.732 and a height of 1080, pixelsPerUnit is about 935. A
        // mesh of scale 1 has radius 0.87, so at depth 50 it measures about 16 and goes coarse,
        // while at depth 40 it measures about 20.3 and stays fine.
        float pixels = radius * pixelsPerUnit / depth;
        size_t k = 2 * kind + (pixels < 20 ? 1 : 0);
        (r->color.w < 1 ? translucent_ : opaque_)[k].push_back(inst);
        stats_.meshes++;
    }

    meshShader_.Use();
    meshShader_.Set("uViewProj", viewProj);
    meshShader_.Set("uCameraPos", cam.transform()->position());
    meshShader_.Set("uAmbient", Vector3(RenderSettings::ambientLight));
    float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {};
    int n = 0;
    for (Light* l : Light::allLights()) {
        // Lights past the eighth usable one are ignored in list order, not by distance or
        // brightness. Disabled and unlit ones take up no place.
        if (n == kMaxLights || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
        // A directional light sends the way it shines in place of a position; the shader tells
        // them apart by w and negates the direction to face the light.
        Vector3 p =
            l->type == LightType::Directional ? l->transform()->forward() : l->transform()->position();
        pos[n * 4 + 0] = p.x;
        pos[n * 4 + 1] = p.y;
        pos[n * 4 + 2] = p.z;
        pos[n * 4 + 3] = l->type == LightType::Directional ? 0.0f : 1.0f;
        col[n * 4 + 0] = l->color.x * l->intensity;
        col[n * 4 + 1] = l->color.y * l->intensity;
        col[n * 4 + 2] = l->color.z * l->intensity;
        col[n * 4 + 3] = l->range;
        ++n;
    }
    gl::Uniform1i(meshShader_.Uniform("uLightCount"), n);
    gl::Uniform4fv(meshShader_.Uniform("uLightPos"), kMaxLights, pos);
    gl::Uniform4fv(meshShader_.Uniform("uLightColor"), kMaxLights, col);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    // Left-handed world and clip space: a surface facing the camera winds clockwise on screen.
    gl::FrontFace(GL_CW);
    // One instanced draw for each slot in use. The vertex array already holds the mesh and the
    // instance layout, so only the instance data changes.
    auto drawSet = [&](std::array<std::vector<Instance>, kMeshSlots>& set) {
        for (size_t k = 0; k < meshes_.size(); ++k) {
            auto& list = set[k];
            if (list.empty()) continue;
            MeshBuffers& b = meshes_[k];
            gl::BindVertexArray(b.vao);
            b.instances.Upload(list.data(), list.size() * sizeof(Instance));
            gl::DrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr,
                                      static_cast<GLsizei>(list.size()));
            stats_.drawCalls++;
        }
    };
    // Opaque meshes go first with depth writes on, so that translucent ones are hidden behind
    // them.
    gl::Disable(GL_BLEND);
    drawSet(opaque_);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: at alpha 0.5 over 1 it
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent meshes test depth without writing it, otherwise a near one drawn early would
    // hide those behind it.
    gl::DepthMask(GL_FALSE);
    drawSet(translucent_);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(0);
}

// Mode 0 is blended smoke, 1 the sky and 2 additive glow. The shader only distinguishes the sky
// from the rest; smoke and glow differ in the blend function alone.
void SceneRenderer::DrawBillboards(const std::vector<Billboard>& items, const Camera& cam, int mode,
                                   int width, int height, float pixelScale) {
    if (items.empty()) return;
    glm::mat4 view = cam.worldToCameraMatrix();
    glm::mat4 viewProj = cam.projectionMatrix() * view;
    if (mode == 1) {
        // The sky needs a perspective even behind an orthographic camera, or every star sits at w = 0.
        float fov = cam.orthographic ? 60.0f : cam.fieldOfView;
        viewProj = glm::perspectiveLH_NO(glm::radians(fov), cam.aspect(), 0.1f, 10.0f) * view;
    }
    billboardShader_.Use();
    billboardShader_.Set("uViewProj", viewProj);
    billboardShader_.Set("uRight", cam.transform()->right());
    billboardShader_.Set("uUp", cam.transform()->up());
    gl::Uniform1i(billboardShader_.Uniform("uMode"), mode == 1 ? 1 : 0);
    // Corners reach one unit each way and clip space spans two, so a star's size is its full width
    // in window points: size 5.5 at a pixelScale of 2 covers 11 drawable pixels.
    gl::Uniform2f(billboardShader_.Uniform("uPixel"), pixelScale / width, pixelScale / height);

    gl::Enable(GL_BLEND);
    // The fragment shader has already multiplied colour by alpha, so the source factor is ONE in
    // both cases.
    if (mode == 0)
        gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        gl::BlendFunc(GL_ONE, GL_ONE);
    if (mode == 1)
        gl::Disable(GL_DEPTH_TEST);
    else
        gl::Enable(GL_DEPTH_TEST);
    // Billboards leave depth alone so their quads do not cut into one another. The mask is
    // restored below because the opaque meshes after the sky need it.
    gl::DepthMask(GL_FALSE);

    gl::BindVertexArray(billboardVao_);
    billboards_.Upload(items.data(), items.size() * sizeof(Billboard));
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(items.size()));
    stats_.drawCalls++;
    gl::BindVertexArray(0);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_DEPTH_TEST);
}

// Builds each segment as a flat ribbon turned towards the camera, in world space, so the vertices
// are rebuilt for each camera.
void SceneRenderer::DrawLines(const Camera& cam) {
    lineVerts_.clear();
    Vector3 eye = cam.transform()->position();
    for (LineRenderer* line : LineRenderer::allLines()) {
        if (!line->isActiveAndEnabled() || line->positions.size() < 2) continue;
        std::vector<Vector3> pts = line->WorldPositions();
        // Repeating the first point closes the outline: four points then give four segments
        // instead of three.
        if (line->loop) pts.push_back(pts.front());
        const Vector4& c = line->color;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector3 a = pts[i], b = pts[i + 1];
            // The cross product is at right angles to both the segment and the line of sight,
            // which shows the ribbon at its full width.
            Vector3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
            float len = glm::length(side);
            // A segment of no length, or one pointing straight at the eye, has no usable side
            // direction; dividing by its length would give infinite or undefined vertices.
            if (len < 1e-6f) continue;
            // Half the width goes to each side, so a width of 0.2 offsets the edges by 0.1.
            side *= line->width * 0.5f / len;
            Vector3 q[6] = {a - side, a + side, b + side, a - side, b + side, b - side};
            for (const Vector3& p : q) lineVerts_.push_back({{p.x, p.y, p.z}, {c.x, c.y, c.z, c.w}});
        }
    }
    if (lineVerts_.empty()) return;
    glm::mat4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    lineShader_.Use();
    lineShader_.Set("uViewProj", viewProj);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Enable(GL_DEPTH_TEST);
    gl::BindVertexArray(lineVao_);
    lines_.Upload(lineVerts_.data(), lineVerts_.size() * sizeof(LineVertex));
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVerts_.size()));
    stats_.drawCalls++;
    gl::BindVertexArray(0);
}

}  // namespace platform::gpu
