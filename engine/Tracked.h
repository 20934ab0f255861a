#pragma once
#include <memory>

namespace eng {

// Token whose expiry tells weak handles that their target is gone.
struct Lifetime {};

// Base of everything a Ref can point at (scene objects and components).
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<const Lifetime> lifetime() const { return life_; }
    bool alive() const { return life_ != nullptr; }

private:
    friend class Lifecycle;
    // Every Ref to this reads empty from now on.
    void expire() { life_.reset(); }

    std::shared_ptr<const Lifetime> life_ = std::make_shared<const Lifetime>();
};

} // namespace eng
