/*
 * Shows how far the battle's song has come and lets a button jump it forward. While the battle is
 * playing, each step takes the time from the music controller and the length from its player, then
 * updates the texts and the slider. Nothing is cached between steps, so a seek shows up at the
 * next one.
 */
#include "battle/MusicTimeBar.h"

#include "battle/IGameController.h"
#include "battle/MusicController.h"
#include "battle/MusicPlayer.h"
#include "core/GameUtils.h"
#include "engine/Button.h"
#include "engine/FieldReader.h"
#include "engine/FieldValues.h"
#include "engine/Slider.h"
#include "engine/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace tap {
namespace {

// Accepts null, so a template may leave out the part.
void hide(const eng::Component* part) {
    if (part) part->object().setActive(false);
}

} // namespace

void MusicTimeBar::readFields(const eng::FieldReader& fields) {
    sliderTime = fields.ref<eng::Slider>("sliderTime");
    txtTimeLeft = fields.ref<eng::Text>("txtTimeLeft");
    txtTime = fields.ref<eng::Text>("txtTime");
    buttonSkipTime = fields.ref<eng::Button>("buttonSkipTime");
    eng::readField(fields, object(), "timeSkip", timeSkip);
}

void MusicTimeBar::onStart() {
    if (eng::Slider* slider = sliderTime.get()) slider->setValue(0);
    if (eng::Text* left = txtTimeLeft.get()) left->setText("00:00");
    hide(txtTime.get());
    if (eng::Button* skip = buttonSkipTime.get()) {
        skip->clicked().connect(this, &MusicTimeBar::OnBtnSkipTimeClick);
        hide(skip);
    }
}

void MusicTimeBar::onStep() {
    const IGameController* controller = IGameController::THIS.get();
    // Outside of play the bar is left untouched and keeps showing its last values.
    if (!controller || controller->battleState() != GameState::PLAYING) return;
    MusicController* music = controller->battleMusic().get();
    MusicPlayer* player = music ? music->musicPlayer.get() : nullptr;
    if (!player) return;
    const float time = music->GetCurrentTimePlay();
    const float length = player->GetLength();
    // Rounded up so that the clock reaches zero only when the song has run out: with a length of
    // 180 and a time of 59.4, the 120.6 seconds left are shown as 121.
    if (eng::Text* left = txtTimeLeft.get())
        left->setText(GameUtils::FormatClock(static_cast<int>(std::ceil(length - time))));
    // Cuts to tenths without rounding: 12.37 becomes 123.7, then 123, then 12.3.
    if (eng::Text* now = txtTime.get()) now->setText(fmt::format("{}", std::trunc(time * 10) / 10));
    // A song without length has no progress to show.
    if (eng::Slider* slider = sliderTime.get()) slider->setValue(length > 0 ? time / length : 0);
}

void MusicTimeBar::OnBtnSkipTimeClick() {
    const IGameController* controller = IGameController::THIS.get();
    MusicController* music = controller ? controller->battleMusic().get() : nullptr;
    // The jump is relative to the current song time, so with the default timeSkip of 10 a click at
    // 42 seconds seeks to 52.
    if (music) music->SetTimePlayMusic(music->GetCurrentTimePlay() + timeSkip);
}

} // namespace tap
