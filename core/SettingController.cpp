/*
 * Keeps the player's switches and note delay in the engine's stored settings and runs the panel
 * that changes them. A button reaches its handler through a hook registered by name; the handler
 * writes the new value, passes it on to haptics or audio where one of them depends on it, and then
 * redraws the labels. No value is cached in the component, so the static accessors and the panel
 * always read the same stored state.
 */
#include "core/SettingController.h"

#include "core/AudioManager2.h"
#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/Hooks.h"
#include "engine/Text.h"
#include "engine/TextFormat.h"
#include "platform/Haptics.h"

#include <string>

namespace tap {
namespace {

constexpr const char* kDisplayOpNoteKey = "isDisplayOpNote";
constexpr const char* kVibrationKey = "isVibration";
constexpr const char* kSfxOnKey = "isSfxOn";
constexpr const char* kBgMusicOnKey = "isBgMusicOn";
constexpr const char* kTimeNoteDelayKey = "timeNoteDelay";

constexpr float kDelayStepMs = 50;

// Needs a current engine, since the pointer is dereferenced unchecked. Every accessor here goes
// through this, so none may be called before the engine exists.
eng::Engine& currentEngine() { return *eng::Engine::current(); }

// Booleans are stored as 1 or 0; anything above 0 reads as on, and a fresh install is on.
bool readToggle(const char* key) { return currentEngine().settings().getInt(key, 1) > 0; }

// Saves at once, so a change does not wait for some later save.
void writeToggle(const char* key, bool on) {
    currentEngine().settings().setInt(key, on ? 1 : 0);
    currentEngine().settings().save();
}

// The prefix must end with an opened color tag, because the closing tag is added here: "VIBRATION
// : <color=#FBAF5E>" becomes "VIBRATION : <color=#FBAF5E>ON</color>", which colors only the state.
void showToggle(const eng::Ref<eng::Text>& label, const char* prefix, bool on) {
    if (label) label->setText(std::string(prefix) + (on ? "ON" : "OFF") + "</color>");
}

// Float precision, so a stored 0.1 shows as "0.1ms" and a whole value has no decimals.
std::string delayText(float ms) { return eng::text::formatGeneral(ms, 7) + "ms"; }

} // namespace

bool SettingController::isDisplayOpNote() { return readToggle(kDisplayOpNoteKey); }
void SettingController::isDisplayOpNote(bool on) { writeToggle(kDisplayOpNoteKey, on); }
bool SettingController::isVibration() { return readToggle(kVibrationKey); }
void SettingController::isVibration(bool on) { writeToggle(kVibrationKey, on); }
bool SettingController::isSfxOn() { return readToggle(kSfxOnKey); }
void SettingController::isSfxOn(bool on) { writeToggle(kSfxOnKey, on); }
bool SettingController::isBgMusicOn() { return readToggle(kBgMusicOnKey); }
void SettingController::isBgMusicOn(bool on) { writeToggle(kBgMusicOnKey, on); }

float SettingController::timeNoteDelay() { return currentEngine().settings().getFloat(kTimeNoteDelayKey, 0); }

void SettingController::timeNoteDelay(float ms) {
    currentEngine().settings().setFloat(kTimeNoteDelayKey, ms);
    currentEngine().settings().save();
}

void SettingController::ApplySetting() {
    // Reads the stored value, so a new setting must be written before this is called. Without a
    // haptics service the setting is still kept.
    if (auto* haptics = currentEngine().services().get<platform::Haptics>()) haptics->setEnabled(isVibration());
}

void SettingController::registerType() {
    // The static local runs its initializer once, on the first call, which is what makes repeated
    // calls harmless.
    static const bool registered = [] {
        eng::ComponentTypes::add<SettingController>("SettingController");
        // Wraps a member function without arguments as a hook; the JSON argument a hook receives
        // is ignored.
        const auto hook = [](const char* name, void (SettingController::*handler)()) {
            eng::Hooks::add<SettingController>(
                name, [handler](SettingController& s, const eng::JsonNode&) { (s.*handler)(); });
        };
        // These strings are what templates refer to, so the spelling must stay as it is even if a
        // method is renamed.
        hook("OnDisPlayOpNoteClick", &SettingController::OnDisPlayOpNoteClick);
        hook("OnVibrationClick", &SettingController::OnVibrationClick);
        hook("OnSfxClick", &SettingController::OnSfxClick);
        hook("OnBgMusicClick", &SettingController::OnBgMusicClick);
        hook("OnAddDelayTime", &SettingController::OnAddDelayTime);
        hook("OnMinusDelayTime", &SettingController::OnMinusDelayTime);
        return true;
    }();
    (void)registered;
}

void SettingController::readFields(const eng::FieldReader& fields) {
    txtOpponentNote = fields.ref<eng::Text>("txtOpponentNote");
    txtVibration = fields.ref<eng::Text>("txtVibration");
    txtDelayTime = fields.ref<eng::Text>("txtDelayTime");
    txtSfx = fields.ref<eng::Text>("txtSfx");
    txtBGMusic = fields.ref<eng::Text>("txtBGMusic");
}

void SettingController::onStart() { refreshLabels(); }

void SettingController::OnDisPlayOpNoteClick() {
    isDisplayOpNote(!isDisplayOpNote());
    refreshLabels();
}

void SettingController::OnVibrationClick() {
    isVibration(!isVibration());
    // Comes after the write above, since ApplySetting takes the value from the store.
    ApplySetting();
    refreshLabels();
}

void SettingController::OnSfxClick() {
    isSfxOn(!isSfxOn());
    // Without an audio manager the choice is still stored; only the immediate effect is skipped.
    if (AudioManager2* audio = AudioManager2::Instance()) audio->EffectOn(isSfxOn());
    refreshLabels();
}

void SettingController::OnBgMusicClick() {
    isBgMusicOn(!isBgMusicOn());
    if (AudioManager2* audio = AudioManager2::Instance()) audio->MusicOn(isBgMusicOn());
    refreshLabels();
}

void SettingController::OnAddDelayTime() {
    timeNoteDelay(timeNoteDelay() + kDelayStepMs);
    refreshLabels();
}

void SettingController::OnMinusDelayTime() {
    // From the default of 0 one click gives -50, so a negative delay is a normal value.
    timeNoteDelay(timeNoteDelay() - kDelayStepMs);
    refreshLabels();
}

// Redraws every label from the store, whichever setting changed. A label the template leaves out
// is skipped.
void SettingController::refreshLabels() {
    showToggle(txtOpponentNote, "OPPONENT NOTE : <color=#FBAF5E>", isDisplayOpNote());
    showToggle(txtVibration, "VIBRATION : <color=#FBAF5E>", isVibration());
    showToggle(txtSfx, "SOUND EFFECT : <color=#FBAF5E>", isSfxOn());
    showToggle(txtBGMusic, "BG MUSIC : <color=#FBAF5E>", isBgMusicOn());
    if (txtDelayTime) txtDelayTime->setText(delayText(timeNoteDelay()));
}

} // namespace tap
