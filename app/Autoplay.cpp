#include "app/Autoplay.h"

#include "battle/BoxBase.h"
#include "battle/GameController.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "engine/AudioChannel.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace app {
namespace {

bool musicPlaying(const tap::MusicController& music) {
    const tap::MusicPlayer* player = music.musicPlayer.get();
    const eng::AudioChannel* channel = player ? player->audioSource.get() : nullptr;
    return channel && channel->isPlaying();
}

} // namespace

Autoplay::Autoplay(eng::Engine& engine, double offsetSeconds)
    : engine_(engine), offset_(offsetSeconds), hook_(engine.addPhaseHook(eng::FramePhase::Layout, [this] { frame(); })) {}

Autoplay::~Autoplay() { engine_.removePhaseHook(hook_); }

void Autoplay::frame() {
    tap::GameController* battle = tap::GameController::THIS.get();
    if (!battle) return;
    const tap::MusicController* music = battle->musicController.get();
    const eng::Camera* camera = battle->mainCamera.get();
    const eng::SceneObject* line = battle->tTapArea.get();
    eng::SceneObject* container = battle->boxsContainer.get();
    if (!music || !camera || !line || !container) return;
    eng::Input& input = engine_.input();
    const float lineY = line->worldPosition().y;
    const auto pixel = [&](const tap::BoxBase& box) {
        return camera->worldToScreen({box.object().worldPosition().x, lineY, 0});
    };

    for (std::size_t lane = 0; lane < fingers_.size(); ++lane) {
        Finger& f = fingers_[lane];
        if (!f.down) continue;
        const tap::BoxBase* box = f.box.get();
        const bool gone = !box || !box->object().activeInHierarchy() || box->boxID != f.boxId;
        // Seen on the next frame: a short note's touch lasts one frame, a long one until the
        // frame after it completes.
        if (gone || !box->IsLongNote() || box->isEnded) {
            input.fingerUp(static_cast<int>(lane), f.at);
            f = {};
        }
    }

    if (!battle->isPlaying() || !musicPlaying(*music) || !(battle->boxSpeed > 0)) return;
    // The clock of the frame that will see a touch made now.
    const double nextClock = music->GetCurrentTimePlay() + battle->frameStep();
    for (const auto& child : container->children()) {
        tap::BoxBase* box = child->get<tap::BoxBase>();
        if (!box || !child->activeSelf() || box->isOpponent || box->isTouched || touched_.count(box->boxID)) continue;
        Finger& f = fingers_[static_cast<std::size_t>(box->lane) % fingers_.size()];
        if (f.down) continue;
        // The container scrolls at the note speed in step with the song clock, so the note's
        // height over the tap line is its time to its due time.
        const double due = music->GetCurrentTimePlay() + (child->worldPosition().y - lineY) / battle->boxSpeed;
        if (nextClock < due + offset_) continue;
        const eng::Vec2 at = pixel(*box);
        input.fingerDown(box->lane, at);
        f = {box, box->boxID, true, at};
        touched_.insert(box->boxID);
        ++touches_;
    }
}

} // namespace app
