#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace eng {

// Lets game code reach phone services by interface without the engine knowing them:
// the start-up code sets one implementation per interface, game code asks for it.
// Used from the game thread only.
class Services {
public:
    // Replaces any service already set for I.
    template <class I>
    void set(std::shared_ptr<I> service) {
        services_[std::type_index(typeid(I))] = std::move(service);
    }

    // Nullptr when no service is set for I.
    template <class I>
    I* get() const {
        auto it = services_.find(std::type_index(typeid(I)));
        return it == services_.end() ? nullptr : static_cast<I*>(it->second.get());
    }

    template <class I>
    std::shared_ptr<I> share() const {
        auto it = services_.find(std::type_index(typeid(I)));
        return it == services_.end() ? nullptr : std::static_pointer_cast<I>(it->second);
    }

    template <class I>
    void remove() {
        services_.erase(std::type_index(typeid(I)));
    }

    void clear() { services_.clear(); }

private:
    // Each entry holds exactly a shared_ptr<I> for its key, so casting back is safe.
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

} // namespace eng
