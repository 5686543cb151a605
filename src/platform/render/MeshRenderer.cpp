/*
 * Lists the enabled renderers in an array where each one remembers its own index, so joining and
 * leaving need no search.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return Registry(); }

void MeshRenderer::OnEnable() {
    if (registryIndex_ >= 0) return;
    auto& r = Registry();
    registryIndex_ = static_cast<ptrdiff_t>(r.size());
    r.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (registryIndex_ < 0) return;
    auto& r = Registry();
    // The last renderer takes the leaving one's place.
    MeshRenderer* moved = r.back();
    r[static_cast<size_t>(registryIndex_)] = moved;
    moved->registryIndex_ = registryIndex_;
    r.pop_back();
    // Must come last: when the leaving renderer is also the last one, moved is this object, and
    // the line above has just set its index again.
    registryIndex_ = -1;
}

}  // namespace platform
