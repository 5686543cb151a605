#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// The component of type T on an object, looked up once and kept while it lives, so a panel that asks
// every frame does not test every component's type every frame. It stays the answer GetComponent
// gives: components are only ever appended, so the first of a type stays the first until it is
// destroyed, and then the kept handle reads null and the next look searches again.
template <class T>
class CachedComponent {
public:
    T* Of(const GameObject* object) {
        T* found = found_.get();
        if (object != object_ || !found) {
            object_ = object;
            found = object ? object->GetComponent<T>() : nullptr;
            found_ = found;
        }
        return found;
    }

private:
    const GameObject* object_ = nullptr;
    Ref<T> found_;
};

}  // namespace platform
