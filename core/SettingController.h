#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Text;
}

namespace tap {

// The player's settings, kept in the stored settings, and the settings panel that
// toggles them. The static accessors work without a panel in the scene.
class SettingController : public eng::Component {
public:
    static bool isDisplayOpNote();
    static void isDisplayOpNote(bool on);
    static bool isVibration();
    static void isVibration(bool on);
    static bool isSfxOn();
    static void isSfxOn(bool on);
    static bool isBgMusicOn();
    static void isBgMusicOn(bool on);
    // Milliseconds added to every note's timing; no bounds.
    static float timeNoteDelay();
    static void timeNoteDelay(float ms);

    // Haptic feedback follows the stored vibration setting.
    static void ApplySetting();

    // Makes the type and the hooks its buttons call known to templates; calling it
    // again does nothing.
    static void registerType();

    void OnDisPlayOpNoteClick();
    void OnVibrationClick();
    void OnSfxClick();
    void OnBgMusicClick();
    void OnAddDelayTime();
    void OnMinusDelayTime();

    void readFields(const eng::FieldReader& fields) override;

    eng::Ref<eng::Text> txtOpponentNote;
    eng::Ref<eng::Text> txtVibration;
    eng::Ref<eng::Text> txtDelayTime;
    eng::Ref<eng::Text> txtSfx;
    eng::Ref<eng::Text> txtBGMusic;

protected:
    void onStart() override;

private:
    void refreshLabels();
};

} // namespace tap
