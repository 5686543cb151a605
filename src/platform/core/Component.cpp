#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Transform* Component::transform() const { return &gameObject_->transform; }

// Most components (rectangles, images, renderers) keep this one: the first call tells the engine, and
// their frames cost nothing from then on.
void Component::Update() { updates_ = false; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::HierarchyChanged();
    if (!gameObject_->activeInHierarchy()) return;
    if (enabled)
        Engine::AwakeAndEnable(this);
    else
        Engine::NotifyDisable(this);
}

}  // namespace platform
