#pragma once

#include <functional>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

// A template builds an object tree under the given parent (null: a scene root) and returns its main
// part: the root GameObject or the component the caller wants from it.
template <class T = GameObject>
using Template = std::function<T*(GameObject* parent)>;

namespace detail {
template <class T>
GameObject* RootOf(T* made) {
    if constexpr (std::is_base_of_v<GameObject, T>)
        return made;
    else
        return made ? made->gameObject() : nullptr;
}
}  // namespace detail

// Builds a copy of the template. Awake runs for the new components once the whole tree exists, so
// the fields the template sets are in place by then.
template <class T>
T* Instantiate(const Template<T>& tpl, GameObject* parent = nullptr) {
    Engine::BuildScope scope;
    return tpl(parent);
}

template <class T>
T* Instantiate(const Template<T>& tpl, const Vector3& position, const Quaternion& rotation,
               GameObject* parent = nullptr) {
    Engine::BuildScope scope;
    T* made = tpl(parent);
    if (GameObject* root = detail::RootOf(made)) {
        root->transform.SetPosition(position);
        root->transform.SetRotation(rotation);
    }
    return made;
}

}  // namespace platform
