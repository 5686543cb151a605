#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace platform {

// Base of everything that lives in a scene and can be referred to weakly.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<LifeToken> lifeToken() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace platform
