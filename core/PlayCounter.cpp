/*
 * Keeps two counters in the engine's settings; each increment reads the stored count, 0 when there
 * is none, adds one and saves. Calls need a running engine, because settings() uses the current
 * one directly.
 */
#include "core/PlayCounter.h"

#include "engine/Engine.h"

namespace tap {
namespace {

// The keys name saved values: changing one makes its count start from 0 again.
constexpr const char* kPlayGameKey = "number_time_play_game";
constexpr const char* kPlaySongKey = "number_time_play_song";

eng::Settings& settings() { return eng::Engine::current()->settings(); }

void store(const char* key, int count) {
    settings().setInt(key, count);
    settings().save();
}

} // namespace

int PlayCounter::GetPlayGameCount() { return settings().getInt(kPlayGameKey, 0); }

void PlayCounter::SetPlayGameCount(int count) { store(kPlayGameKey, count); }

void PlayCounter::IncrementPlayGameCount() { SetPlayGameCount(GetPlayGameCount() + 1); }

int PlayCounter::GetPlaySongCount() { return settings().getInt(kPlaySongKey, 0); }

void PlayCounter::SetPlaySongCount(int count) { store(kPlaySongKey, count); }

void PlayCounter::IncrementPlaySongCount() { SetPlaySongCount(GetPlaySongCount() + 1); }

} // namespace tap
