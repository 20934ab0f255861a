#pragma once

namespace tap {

// The free-play song list as the saved progress sees it: after a song is unlocked the list
// shows its rows again with the new values.
class ISongList {
public:
    virtual ~ISongList() = default;

    virtual void reload() = 0;
};

} // namespace tap
