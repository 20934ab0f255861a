#pragma once
#include "engine/AnimationBinding.h"
#include "engine/AnimationClip.h"
#include "engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Plays clips without a state machine: a list of entries, each a clip played on an object
// at a path below this one, started all together or a few picked at random. Each plays at
// normal speed from its start: a looping one until stopped, another until its end.
// Events call hooks on the components of the entry's object. Deactivation stops them all.
// Content fields:
//   {"entries": [{"clip": "res:anim/pop", "path": "Star"}],  path left out: this object
//    "playOnEnable": true, "count": 2}        on activation play `count` random entries (0: all)
class ClipPlayer : public Component {
public:
    // An entry whose clip is null is kept (so indices stay) and plays nothing.
    void addEntry(std::shared_ptr<const AnimationClip> clip, std::string path = {});
    std::size_t entryCount() const { return entries_.size(); }

    // Starts every entry from its beginning (restarting those playing).
    void playAll();
    // Starts `count` different entries picked with the engine's random numbers; all of
    // them when `count` reaches the number of entries.
    void playRandom(int count);
    // Leaves every target in its current pose.
    void stop();
    // Whether any entry still plays; `entry` asks about one.
    bool isPlaying() const { return !playing_.empty(); }
    bool isPlaying(std::size_t entry) const;

    void setPlayOnEnable(bool on, int count = 0);

    void readFields(const FieldReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimatorSystem;
    // One frame of playback by `dt` scaled seconds.
    void advance(double dt);

    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        std::string path;
        // Made on first play; null while the path does not resolve.
        std::shared_ptr<const AnimationBinding> binding;
    };
    struct Playing {
        std::size_t entry;
        double time = 0;
        bool startEventsDue = true;
    };
    void start(std::size_t entry);
    static bool stillPlaying(const Ref<ClipPlayer>& self, std::uint64_t changes);

    std::vector<Entry> entries_;
    std::vector<Playing> playing_;
    bool playOnEnable_ = false;
    int playOnEnableCount_ = 0;
    // Changes with every start and stop, so events know when a call they made replaced them.
    std::uint64_t changes_ = 0;
};

} // namespace eng
