#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Transform* Component::transform() const { return &gameObject_->transform; }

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
