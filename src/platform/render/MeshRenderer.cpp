#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return Registry(); }

void MeshRenderer::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace platform
