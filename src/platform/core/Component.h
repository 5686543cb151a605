#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls, in this order: Awake once when the component
// first finds its object active in the hierarchy (or when the template that built it finishes), OnEnable
// whenever it becomes active, Start once before its first Update, Update every frame while active,
// OnDisable when it stops being active, OnDestroy when it is destroyed, and OnApplicationQuit when the
// game quits.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Named figures that a state dump shows for this component (a station's stocks, a timer's
    // remaining time). Most components have none.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    virtual void Describe(Fields& /*out*/) const {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyed_ = false;
    bool updates_ = true;  // false once the empty Update below has run: nothing to do in a frame
};

}  // namespace platform
