/*
 * Works out the data folder and the file name for saves and loads.
 */
#include "core/BinaryFileStore.h"

#include "engine/Engine.h"

namespace tap {

BinaryFileStore BinaryFileStore::current;

// The engine is looked up on each call, because the static store object is not tied to one engine.
eng::BinaryStore BinaryFileStore::store() {
    const eng::Engine* engine = eng::Engine::current();
    return eng::BinaryStore(engine ? engine->config().dataDir : std::filesystem::path());
}

std::string BinaryFileStore::fileKey(std::string_view key) { return key.empty() ? "gamedata" : std::string(key); }

} // namespace tap
