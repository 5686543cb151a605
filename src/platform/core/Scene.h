#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

// A loaded scene: owns its root objects.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(std::string_view path) const;

    // Every component of every object, active or not, depth first in hierarchy order.
    template <class F>
    void ForEachObject(F&& f, bool activeOnly) const {
        for (const auto& root : roots_) Visit(root.get(), f, activeOnly);
    }

private:
    friend class GameObject;
    friend class Engine;

    template <class F>
    static void Visit(GameObject* o, F& f, bool activeOnly) {
        if (activeOnly && !o->activeSelf()) return;
        f(o);
        for (const auto& child : o->children()) Visit(child.get(), f, activeOnly);
    }

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace platform
