/*
 * Resolves a slash-separated path by matching its first name against the roots and leaving the
 * rest to Transform::Find.
 */
#include "platform/core/Scene.h"

namespace platform {

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // A failed lookup moves on to the next root, so roots sharing a name are tried in order.
        if (Transform* t = root->transform.Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace platform
