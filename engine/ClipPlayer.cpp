/*
 * Plays clips from a fixed list of entries, with a second list of playing records that point into
 * it by index. start binds an entry to its target, adds a record and shows the first pose; advance
 * then moves the records on each frame, poses the targets and fires the events passed. Poses and
 * events can run code that stops, restarts or destroys this player, so every start and stop raises
 * a counter, and advance gives up once the counter or the player's state differs from what it
 * began with.
 */
#include "engine/ClipPlayer.h"

#include "engine/AnimationLibrary.h"
#include "engine/AnimatorSystem.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace eng {

void ClipPlayer::readFields(const FieldReader& fields) {
    const JsonNode node = fields.node();
    const std::vector<JsonNode> entries = node["entries"].items();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JsonNode clip = entries[i]["clip"];
        std::shared_ptr<const AnimationClip> c = clip.isString() ? animationLibrary(engine()).clip(clip.textOr()) : nullptr;
        // A missing clip is only reported; the entry is still added, so later entries keep their
        // indices.
        if (!c)
            Log::error("ClipPlayer on {}: entry {} names a missing clip {}; it plays nothing", object().path(), i,
                       clip.compactText());
        addEntry(std::move(c), entries[i]["path"].textOr());
    }
    setPlayOnEnable(node["playOnEnable"].asBool(), node["count"].asInt32());
}

void ClipPlayer::addEntry(std::shared_ptr<const AnimationClip> clip, std::string path) {
    entries_.push_back({std::move(clip), std::move(path), nullptr});
}

void ClipPlayer::setPlayOnEnable(bool on, int count) {
    playOnEnable_ = on;
    playOnEnableCount_ = count;
}

void ClipPlayer::onEnable() {
    animatorSystem(engine()).add(*this);
    if (!playOnEnable_) return;
    if (playOnEnableCount_ > 0)
        playRandom(playOnEnableCount_);
    else
        playAll();
}

void ClipPlayer::onDisable() {
    animatorSystem(engine()).remove(*this);
    stop();
}

void ClipPlayer::playAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i) start(i);
}

void ClipPlayer::playRandom(int count) {
    if (count <= 0) return;
    if (static_cast<std::size_t>(count) >= entries_.size()) {
        playAll();
        return;
    }
    // Shuffling the indices and keeping the first few gives picks without repeats. With 4 entries
    // and count 2, a shuffle to 3, 0, 2, 1 keeps 3 and 0, which then start as 0 and 3.
    std::vector<std::size_t> picks(entries_.size());
    std::iota(picks.begin(), picks.end(), std::size_t{0});
    engine().random().shuffle(picks.begin(), picks.end());
    picks.resize(static_cast<std::size_t>(count));
    // Starting in entry order makes the later entry's pose land last where two share a target, as
    // in playAll.
    std::sort(picks.begin(), picks.end());
    for (std::size_t i : picks) start(i);
}

void ClipPlayer::stop() {
    playing_.clear();
    // Tells an advance further up the call stack that its records are gone.
    ++changes_;
}

bool ClipPlayer::isPlaying(std::size_t entry) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.entry == entry; });
}

void ClipPlayer::start(std::size_t index) {
    Entry& entry = entries_[index];
    if (!entry.clip) return;
    // The path is resolved on the first successful start and the binding is reused after that. A
    // failed lookup leaves it null, so the next start tries again.
    if (!entry.binding) {
        SceneObject* target = object().find(entry.path);
        if (!target) {
            Log::warning("ClipPlayer on {}: entry {} plays on {}, which does not exist", object().path(), index,
                         entry.path);
            return;
        }
        entry.binding = std::make_shared<const AnimationBinding>(entry.clip, *target);
    }
    // Dropping the old record makes this a restart and keeps at most one record per entry. The new
    // one goes to the end, so its pose is applied after the others.
    std::erase_if(playing_, [&](const Playing& p) { return p.entry == index; });
    playing_.push_back({index});
    ++changes_;
    // Held here: setting the pose can deactivate this player, which stops its entries.
    const std::shared_ptr<const AnimationBinding> binding = entry.binding;
    // Shows the first frame now instead of at the next advance; events at time 0 wait for that
    // advance.
    binding->applyPose(0);
}

// Static and given a Ref because the player may already be destroyed when this is asked; get() is
// then null and no member is touched.
bool ClipPlayer::stillPlaying(const Ref<ClipPlayer>& self, std::uint64_t changes) {
    const ClipPlayer* p = self.get();
    return p && p->isActiveAndEnabled() && p->changes_ == changes;
}

void ClipPlayer::advance(double dt) {
    const Ref<ClipPlayer> self(this);
    const std::uint64_t changes = changes_;
    // Poses first, then events: a hook may start or stop entries.
    struct Passed {
        // Holds the binding, so its events can still fire after the record is erased below.
        std::shared_ptr<const AnimationBinding> binding;
        double from, to;
        // Whether an event exactly at `from` counts. A first frame of 0.1 s passes 0 to 0 with 0
        // included, then 0 to 0.1 with 0 left out, so an event at 0 fires once.
        bool fromIncluded;
    };
    std::vector<Passed> passed;
    for (std::size_t i = 0; i < playing_.size(); ++i) {
        Playing& p = playing_[i];
        const std::shared_ptr<const AnimationBinding> binding = entries_[p.entry].binding;
        if (p.startEventsDue) passed.push_back({binding, p.time, p.time, true});
        p.startEventsDue = false;
        const double from = p.time;
        p.time += dt;
        passed.push_back({binding, from, p.time, false});
        binding->applyPose(p.time);
        // The pose may have stopped or destroyed this player, leaving `p` and the members invalid,
        // so nothing more is read.
        if (!stillPlaying(self, changes)) return;
    }
    // Finished clips go before the events fire, so a hook on the last frame already sees isPlaying
    // false for them and can start them anew. The tolerance absorbs rounding in the summed frame
    // times.
    std::erase_if(playing_, [&](const Playing& p) {
        const AnimationClip& clip = *entries_[p.entry].clip;
        return !clip.loop() && p.time >= clip.length() - Time::kTolerance;
    });
    // The check is handed to fireEvents so that a hook which stops or restarts anything also ends
    // the events still due this frame.
    for (const Passed& e : passed)
        if (!e.binding->fireEvents(e.from, e.to, e.fromIncluded, [&] { return stillPlaying(self, changes); })) return;
}

} // namespace eng
