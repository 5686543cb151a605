#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/backend/gl/Gl.h"
#include "platform/backend/gl/Shader.h"
#include "platform/backend/gl/VertexBuffers.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
class Camera;
}

namespace platform::gpu {

// Draws the 3D world for every enabled camera: starfield, meshes batched per primitive kind (one
// instanced draw per kind, opaque first and translucent after), particles and lines.
class SceneRenderer {
public:
    bool Init(GlslDialect dialect, std::string& error);
    // `pixelScale` is drawable pixels per window point, so stars keep their look on high-DPI screens.
    void Render(int width, int height, float pixelScale);

    struct Stats {
        int drawCalls = 0;
        int meshes = 0;
        int particles = 0;
    };
    const Stats& lastStats() const { return stats_; }

private:
    struct Instance {
        float model[16];
        float color[4];
        float params[4];  // x: emissive
    };
    struct Billboard {
        float center[4];  // xyz, size
        float color[4];
    };
    struct LineVertex {
        float position[3];
        float color[4];
    };
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        StreamBuffer instances;
    };

    void DrawCamera(const Camera& cam, bool first, int width, int height, float pixelScale);
    void DrawMeshes(const Camera& cam, int height);
    void DrawBillboards(const std::vector<Billboard>& items, const Camera& cam, int mode, int width,
                        int height, float pixelScale);
    void DrawLines(const Camera& cam);

    ShaderProgram meshShader_, billboardShader_, lineShader_;
    // Two of each primitive: index 2 × kind for the fine mesh, 2 × kind + 1 for the coarse one.
    static constexpr size_t kMeshSlots = 2 * static_cast<size_t>(PrimitiveType::Count);
    std::array<MeshBuffers, kMeshSlots> meshes_{};
    GLuint quadVbo_ = 0, billboardVao_ = 0, lineVao_ = 0;
    StreamBuffer billboards_, lines_;
    std::vector<Billboard> stars_;
    std::array<std::vector<Instance>, kMeshSlots> opaque_, translucent_;
    std::vector<Billboard> glow_, smoke_;
    std::vector<LineVertex> lineVerts_;
    Stats stats_;
};

}  // namespace platform::gpu
