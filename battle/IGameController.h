#pragma once
#include "battle/GameState.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace tap {

class MapData;
class MusicController;

// What the music clock, the song player and the health see of the battle controller. A
// component, so that they can hold it by weak handle.
class IGameController : public eng::Component {
public:
    // The map of the running battle; empty until it is loaded.
    virtual eng::Ref<MapData> battleMap() const = 0;
    virtual GameState battleState() const = 0;
    // 1: a fresh start (set-up, audio ready, resume); 0: after a revive.
    virtual void startGame(int mode) = 0;
    // Health ran out.
    virtual void PreGameOver() = 0;
    // This frame's scaled time step, in seconds.
    virtual float frameStep() const = 0;
    // The battle's music clock; empty when the scene has none.
    virtual eng::Ref<MusicController> battleMusic() const = 0;
    // The notes' scroll speed in world units per second.
    virtual float battleBoxSpeed() const = 0;

    // The battle controller of the current scene; set when it wakes.
    static inline eng::Ref<IGameController> THIS;
};

} // namespace tap
