#pragma once
#include "engine/BinaryStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace tap {

// Whole objects saved one per file in the data folder: "<key>.dat", or "gamedata.dat" for
// an empty key. Keys follow the data-folder name rule; any other key is refused with a log
// line and touches nothing. A save replaces the old file whole (never a torn or
// half-overwritten one) and answers false, logged, when it could not be written; a load
// answers none for a missing, unreadable or foreign file.
class BinaryFileStore {
public:
    static BinaryFileStore current;

    template <eng::Storable T>
    bool SaveObject(const T& value, std::string_view key = {}) const {
        return store().save(fileKey(key), value);
    }

    template <eng::Storable T>
    std::optional<T> LoadObject(std::string_view key = {}) const {
        return store().load<T>(fileKey(key));
    }

private:
    // Over the data folder of the engine that is current now.
    static eng::BinaryStore store();
    static std::string fileKey(std::string_view key);
};

} // namespace tap
