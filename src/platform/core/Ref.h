#pragma once

#include <memory>

namespace platform {

// Every scene object and component owns one of these. It dies with its owner, so a Ref can tell
// that the thing it points at is gone instead of dangling.
struct LifeToken {};

// Weak handle to a scene object or component: reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;

    void Reset(T* target) {
        ptr_ = target;
        token_ = target ? target->lifeToken() : std::weak_ptr<LifeToken>();
    }

    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace platform
