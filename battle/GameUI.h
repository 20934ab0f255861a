#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <vector>

namespace eng {
class Animator;
class Text;
} // namespace eng

namespace tap {

class GameController;

// The battle's on-screen layers around the notes: the score line, the 3-2-1 countdown, the
// skip button and the results layer. The battle controller says which layer to show; its
// objects are reached through the saved-progress facade's `gameController`.
class GameUI : public eng::Component {
public:
    // Seconds between the countdown's steps.
    static constexpr double kCountDownStep = 0.5;
    // Local y the tap line drops in from, and the seconds it takes to land.
    static constexpr float kTapAreaDropY = -10;
    static constexpr double kTapAreaDropSeconds = 0.5;

    // Template fields of the same names.
    eng::Ref<eng::SceneObject> gStartGameCountDown;
    // Element 0 is shown last.
    std::vector<eng::Ref<eng::SceneObject>> listCountDown;
    eng::Ref<eng::SceneObject> gReplayScreen;
    eng::Ref<eng::SceneObject> gReplayAutoScreen;
    eng::Ref<eng::Text> textInfo;
    eng::Ref<eng::SceneObject> gButtonSkip;
    eng::Ref<eng::SceneObject> gButtonSkipTutorial;
    // Hidden during animations and on the results panel; the score line is one of them.
    std::vector<eng::Ref<eng::SceneObject>> listStartGame;
    eng::Ref<eng::SceneObject> gGameResult;
    eng::Ref<eng::SceneObject> gGameOver;

    // Starts the countdown; one still running is replaced.
    void StartGameCount();
    // The layer of the start, end and lose animations.
    void StartAnimation();
    // Back to the HUD as play starts: a hidden tap line drops in.
    void EndAnimation();
    void ShowResultScreen();
    // The revive screens and the game-over panel come with their own screens.
    void ShowReplayScreen();
    void ShowGameOverScreen(eng::Animator* animator);
    // Rewrites the score line.
    void UpdateScoreInfo();

    // Step k of the countdown (4 first, 0 last): its image and its sound.
    void ShowCountDownStep(int k);

    void readFields(const eng::FieldReader& fields) override;

private:
    eng::Routine CountDownCor();
    void setStartGameObjectsActive(bool active);
    // The battle controller of the saved-progress facade; none outside a battle.
    static GameController* battle();

    eng::RoutineHandle countDown_;
};

} // namespace tap
