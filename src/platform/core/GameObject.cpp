/*
 * Keeps the object tree: each parent owns its children, the scene owns the roots, and the links
 * upward are plain pointers. Only a root stores its scene, so the others find it by walking up.
 * Changes to the tree are reported to the engine, which refreshes its component list and sends the
 * enable and disable calls.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

// The returned pointer is not owning; the object belongs to its parent or, without one, to the
// active scene.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        Scene* scene = Engine::activeScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    Engine::HierarchyChanged();
    return raw;
}

GameObject* GameObject::Find(std::string_view path) { return Engine::activeScene()->Find(path); }

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under a hidden parent the switch changes nothing in effect, so no component is notified.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    Engine::HierarchyChanged();
    if (parentActive) Engine::ActivationChanged(this);
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// A Button in a Panel in a Canvas gives "Canvas/Panel/Button".
std::string GameObject::path() const {
    std::string out = name;
    for (const GameObject* o = parent_; o; o = o->parent_) out = o->name + "/" + out;
    return out;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and ownership must be set before ComponentAttached, which may run Awake at
    // once.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::ComponentAttached(raw);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() const {
    if (parent_) return parent_->children_;
    Scene* s = scene();
    if (!s) throw std::logic_error("scene object without a scene");
    return s->roots_;
}

int GameObject::SiblingIndex() const {
    const auto& list = siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::MoveToSiblingIndex(int index) {
    auto& list = siblings();
    int from = SiblingIndex();
    // The index is the final position: moving A to 2 in A B C D first leaves B C D, then gives B C
    // A D. An index of 99 is clamped to 3.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    Engine::HierarchyChanged();
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void GameObject::Reparent(GameObject* newParent) {
    if (newParent == parent_) return;
    Engine::HierarchyChanged();
    // Starts at newParent itself, so making an object its own parent throws too.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::logic_error("cannot parent an object to its own descendant");
    bool wasActive = activeInHierarchy();
    // The scene and the sibling list are both found through parent_, so they are fetched before it
    // changes.
    Scene* s = scene();
    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    if (newParent) {
        scene_ = nullptr;
        newParent->children_.push_back(std::move(owned));
    } else {
        scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    // Notifies only if the effective state flipped, as when an active object moves under a hidden
    // one.
    if (wasActive != activeInHierarchy()) Engine::ActivationChanged(this);
}

// Null is ignored. The object stays in memory until the engine flushes its queue.
void Destroy(GameObject* object) {
    if (object) Engine::ScheduleDestroy(object);
}

void Destroy(Component* component) {
    if (component) Engine::ScheduleDestroy(component);
}

}  // namespace platform
