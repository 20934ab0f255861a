/*
 * Takes both the list of placements and their behaviour from one map of scripts, and keeps calls
 * as text.
 */
#include "platform/FakeSecondaryAds.h"

namespace platform {

FakeSecondaryAds::FakeSecondaryAds(eng::Engine& engine) : StandInSecondaryAds(engine) {}

AdScript FakeSecondaryAds::scriptFor(const std::string& placement) const {
    auto it = scripts_.find(placement);
    return it == scripts_.end() ? AdScript{.fills = false} : it->second;
}

std::vector<std::string> FakeSecondaryAds::placements() const {
    std::vector<std::string> names;
    // The names come out sorted, as scripts_ is a std::map, and not in the order they were
    // scripted.
    for (const auto& [name, script] : scripts_) names.push_back(name);
    return names;
}

void FakeSecondaryAds::record(std::string_view call, std::string_view detail) {
    calls_.push_back(std::string(call) + " " + std::string(detail));
}

} // namespace platform
