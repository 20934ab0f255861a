#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tap {

class GameStatic;

// How songs get unlocked outside the free-play list's ads: the threshold lookups, the
// recent-unlocks list and the song unlock pass the saved progress runs when it wakes.
class SongUnlockRules {
public:
    using Row = std::array<std::int32_t, 2>;

    // The amount needed by the first row (bound, needed) whose bound is above count, else fallback.
    static int lookup(std::span<const Row> table, int fallback, int count);
    // The stored text of the recent list once id is added: the oldest entry drops out when the
    // list already holds `max` ids.
    static std::string addRecent(const std::vector<std::string>& list, const std::string& id, int max);

    // Unlocks the default songs and those earned by stars or ads, once per setup version. Needs
    // the facade's catalogue and the level selection's list; without them it logs and leaves the
    // version unstored, so the next launch tries again.
    static void SetupSongUnlockStatus(GameStatic& facade);
};

} // namespace tap
