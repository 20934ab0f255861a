#pragma once
#include "core/SingletonComponent.h"

#include <functional>

namespace tap {

// Runs delayed calls on an object kept across scene loads, so they survive screen changes.
class DelayedCallHost : public SingletonComponent<DelayedCallHost> {
public:
    // Calls func (if any) after `time` seconds of game time.
    void PlayAfterTime(float time, std::function<void()> func);
};

} // namespace tap
