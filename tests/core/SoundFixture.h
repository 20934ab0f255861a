#pragma once
#include "core/AudioManager2.h"
#include "engine/AudioChannel.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"

#include "engine/CallLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace test {

// A headless engine with the virtual sound backend and the game's own clips.
class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() { eng::installAudio(engine); }

    // The service on an object that carries the music channel, as the first scene has it.
    tap::AudioManager2& service() {
        eng::SceneObject* o = engine.createObject("AudioManager");
        music = o->add<eng::AudioChannel>();
        return *o->add<tap::AudioManager2>();
    }

    // -1 when nothing is stored.
    float stored(std::string_view key) { return engine.settings().getFloat(key, -1); }

    static std::shared_ptr<const eng::AudioClip> song(const char* name, double seconds = 30) {
        return eng::AudioClip::withLength(name, seconds);
    }

    // Engine first: everything below lives in it.
    eng::Engine engine{headless()};
    eng::AudioChannel* music = nullptr;
};

} // namespace test
