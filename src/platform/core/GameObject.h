#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// A named node of the scene tree. It owns its components and its children.
class GameObject : public Object {
public:
    // Creates an object under `parent`, or as a root of the active scene when there is none.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Finds an object by its slash-separated path of names from the active scene's roots.
    static GameObject* Find(std::string_view path);

    ~GameObject() override;

    std::string name;
    Transform transform{this};

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    Scene* scene() const;
    // Slash-separated names from the scene root down to this object.
    std::string path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // Depth-first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return FindComponentInChildren<T>([](const T&) { return true; }, includeInactive);
    }

    // The first component in GetComponentsInChildren's order that `accept` takes; the walk stops there.
    template <class T, class Accept>
    T* FindComponentInChildren(Accept&& accept, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        return FindBelow<T>(accept, includeInactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || activeInHierarchy()) CollectBelow<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;

    explicit GameObject(std::string n) : name(std::move(n)) {}

    // Below an object that is active in the hierarchy (or when inactive ones count), a child is active
    // in the hierarchy exactly when it is active itself, so the walks never climb back to the root.
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf_) child->template CollectBelow<T>(out, includeInactive);
    }

    template <class T, class Accept>
    T* FindBelow(Accept& accept, bool includeInactive) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && accept(*t)) return t;
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (T* t = child->template FindBelow<T>(accept, includeInactive)) return t;
        return nullptr;
    }

    void Attach(std::unique_ptr<Component> component);
    void Reparent(GameObject* newParent);
    int SiblingIndex() const;
    void MoveToSiblingIndex(int index);
    std::vector<std::unique_ptr<GameObject>>& siblings() const;

    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
};

// Schedules destruction at the end of the frame; the object and its children vanish then, and every
// Ref to them reads null from that moment.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace platform
