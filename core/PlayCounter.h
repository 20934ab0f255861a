#pragma once

namespace tap {

// Launch and song counts kept in the stored settings; they gate ads, banners and the
// first screen. Every write is saved at once.
class PlayCounter {
public:
    static int GetPlayGameCount();
    static void SetPlayGameCount(int count);
    static void IncrementPlayGameCount();

    static int GetPlaySongCount();
    static void SetPlaySongCount(int count);
    static void IncrementPlaySongCount();
};

} // namespace tap
