#pragma once
#include "battle/GameState.h"
#include "battle/IGameController.h"
#include "battle/RatingState.h"
#include "core/ObjectPool.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/Vec.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Camera;
class SceneObject;
class Template;
} // namespace eng

namespace tap {

class BoxBase;
class Character;
class GameUI;
class HealthBar;
class ImageAnimate;
class MapData;
class MusicController;
class Song;
struct LevelRow;

// The spine of the battle scene: its state machine, the clocks that scroll the notes, the
// per-frame loop, the countdown, pause and resume, the scroll speed, note spawning, touch
// judging and scoring, camera focus and the lane press animations. Its operations live in
// several sources, one concern each: GameController.cpp (states, loop, start and speed),
// GameControllerSpawn.cpp (notes from the chart), GameControllerTouch.cpp (touches, ratings,
// score and line tests), GameControllerFocus.cpp (camera focus and lane presses).
class GameController : public IGameController {
public:
    using GameState = tap::GameState;
    // A note, or none.
    using BoxEvent = eng::Signal<BoxBase*>;

    static constexpr float RANGE_PERFECT = 0.5f;
    static constexpr float RANGE_GOOD = 0.75f;
    static constexpr float RANGE_COOL = 0.9f;
    static constexpr int SCORE_TOUCHED_GOOD = 2;
    static constexpr int SCORE_TOUCHED_COOL = 1;

    // The battle controller of the current scene; set when it wakes, together with
    // IGameController::THIS.
    static eng::Ref<GameController> THIS;
    // Misses cost no health (debug console "kc").
    static bool notDie;
    // The development keys of the loop (--debug-keys); never on in tests.
    static bool debugKeys;

    // IGameController.
    eng::Ref<MapData> battleMap() const override { return mapData; }
    GameState battleState() const override { return gameState; }
    void startGame(int mode) override;
    void PreGameOver() override;
    float frameStep() const override;
    eng::Ref<MusicController> battleMusic() const override { return musicController; }
    float battleBoxSpeed() const override { return boxSpeed; }

    // --- states, lifecycle, loop, start, pause and speed -------------------------------
    void initGame(std::shared_ptr<Song> song, const std::string& = {}, bool = false);
    void PauseGame();
    void ResumeGame();
    void PauseTutorial();
    void ResumeTutorial();
    bool isPlaying() const { return gameState == GameState::PLAYING; }
    bool isPreparing() const { return gameState == GameState::PREPARING; }
    void ChangeSpeed(float speed);
    void resetSpeed();
    float GetTrueSpeed() const;
    float GetSpeedRate() const;
    bool changeGameSpeed(float speed);
    void countBoxInScreen();
    void countBoxPass(bool isPlayerNote);
    bool IsOpNoteSameWithPlayer() const { return isOpNoteSameWithPlayer; }
    void DebugSwapCharacter();
    void InitDistanceMoving();
    // The end of the music (the end-of-song flow).
    void EndSong();

    // --- note spawning ------------------------------------------------------------------
    void GenerateChartNotes();
    void SpawnNote(float start, int num, float length, float speed, float size, bool isPlayer, int noteId,
                   int index, bool show, const std::string& tag);
    eng::SceneObject* GetNoteObject(int num, float size, int noteId, const std::string& tag, bool isPlayer);
    eng::SceneObject* GetTaggedNoteObject(int num, float size, int noteId, const std::string& tag, bool isPlayer);
    ObjectPool& GetTagPool(const std::string& tag);
    // None when the scene has no lane transform to place the note by.
    std::optional<eng::Vec3> GetLanePosition(int& lane, int index, int noteId) const;
    eng::Vec3 ToContainerPosition(eng::Vec3 position) const;
    void ResetBoxes(bool destroy);

    // --- touch judging and scoring --------------------------------------------------------
    void HandleTouch();
    std::vector<BoxBase*> getBoxTouched(eng::Vec3 position, bool longOnly, bool isHolding);
    bool IsBoxOnTouchLine(eng::Vec3 position, const BoxBase& box, bool longPool, bool isHolding) const;
    bool IsBoxNearTouchLine(eng::Vec3 position, const BoxBase& box, bool longPool, bool isHolding) const;
    void TouchBox(BoxBase& box, eng::Vec3 touchPoint);
    void HoldBox(BoxBase& box);
    void ReleaseBox(BoxBase* box);
    void CheckWrongTap(eng::Vec3 touchPoint, const std::vector<eng::Ref<eng::SceneObject>>& held);
    int GetLanePress(float x) const;
    bool HasMissedBoxInLane(eng::Vec3 position) const;
    bool IsBoxPassedTouchLine(eng::Vec3 position, const BoxBase& box) const;
    void MissPressButton(int lane);
    void MissNote(int n);
    void TruePressButton(bool isOpponent);
    RatingState PlayBoxTouchedEffectText(const BoxBase& box);
    RatingState GetTouchRating(const BoxBase& box) const;
    float GetJudgeRange() const;
    int GetScoreTouchedBonus(RatingState rating) const;
    void updateScore(int value);
    float GetAccuracy() const;
    float GetPerfectPercent() const;
    int GetScoreBonusBySpeed() const;
    int GetScoreBonusByGameSpeed() const;
    void addTouchEffect(eng::Vec3 localPosition, int lane);
    bool isTriggerEnterTop(const BoxBase& box) const;
    bool isTriggerEnterBottom1(const BoxBase& box) const;
    bool isTriggerExitBottom1(const BoxBase& box) const;
    bool isTriggerPerfect(BoxBase& box);
    bool IsBoxTouchLine(const BoxBase& box) const;
    bool IsBoxOverLine(const BoxBase& box, float margin) const;
    static bool IsPressLine(float y) { return y <= 0; }

    // --- camera focus and lane presses ----------------------------------------------------
    void FocusCharacter(Character* character);
    void LockFocusCharacter();
    void UnlockFocusCharacter();
    void UpdateFocusByNote(BoxBase& box);
    void PlayTouchAnim(int lane);
    void StartLoopTouchAnim(int lane);
    void StopLoopTouchAnime(int lane);

    // --- start, end and lose animations; end of song, game over, return to the menus ------
    // The start sequence; the battle set-up keeps it in animationRoutine.
    eng::Routine StartAnimationCor();
    void AfterStartAnimation();
    // Plays one entry of a sequence and ends when it is over.
    eng::Routine RunAnimation(eng::Ref<eng::SceneObject> anim);
    // The skip button of the start, end and lose sequences.
    void SkipAnimation();
    eng::Routine EndAnimationCor();
    eng::Routine LoseAnimationCor();
    void ShowResult();
    void AfterLoseAnimation();
    void gameOver();
    // Speed, pools, score and counters back to a fresh run of the song.
    void _Replay();
    void GoToHome();
    eng::Routine GoToHomeCor();

    // --- battle set-up from content -------------------------------------------------------
    // Builds the stage of the song: map, characters, note skin, tap line, beat receivers,
    // health, camera; then the chart and audio load. Started by initGame.
    eng::Routine LoadMapData(std::shared_ptr<Song> song);
    // Connects (and disconnects) a map's characters and beat receivers to the music clock.
    void AddTick(MapData& map);
    void RemoveTick(MapData& map);
    // Keeps the markers, tap line and stage in place on screen after a camera size change.
    void ScaleToCamera(float oldSize, float newSize);

    // --- state ----------------------------------------------------------------------------
    GameState gameState = GameState::PREPARING;
    bool isStarted = false;
    bool isReady = false;
    bool isRevival = false;
    bool canTouchedNote = true;
    std::string songID = "tutorial";
    bool isDataSwap = false;
    float currentTimeMusic = 0;
    int timeWaitBeforStart = 4;
    float timeScroll = 0;
    float timeGenerate = 0;
    float boxSpeed = 0;
    float distanceMoving = 0;
    float timeMoving = 1;
    float gameSpeed = 1;
    int score = 0;
    int missCount = 0, perfectCount = 0, goodCount = 0, coolCount = 0, badCount = 0;
    int perfectCombo = 0;
    int boxCount = 0;
    int boxInScreenCount = 0, boxPassCount = 0, playerBoxPassCount = 0;
    std::vector<eng::Ref<eng::SceneObject>> listHoldingBox;
    eng::Ref<BoxBase> lastBox;
    eng::Ref<eng::SceneObject> lastBoxTransform;
    float lastPlayerNoteEnd = -10;
    eng::Ref<Character> focusCharacter;
    float timeSinceFocus = 0;
    float timeChangeFocus = 0;
    bool isLockFocus = false;
    bool isFocusOpponent = true;
    float timeLastFocus = 0;
    eng::RoutineHandle animationRoutine;
    std::function<void()> onSkipAnimation;
    bool isOpNoteSameWithPlayer = false;
    float safePositionY = 1000;
    BoxEvent onTouchBox;
    BoxEvent onMissOrWrongTapBox;

    // Pools of note objects, note number texts and hit effects.
    ObjectPool boxSquarePool;
    ObjectPool boxSquareLongPool;
    ObjectPool boxNumPool;
    ObjectPool touchEffectPool;
    std::map<std::string, ObjectPool> specialBoxPoolHash;

    // Scene references (template fields of the same names).
    eng::Ref<eng::SceneObject> boxsContainer;
    std::shared_ptr<const eng::Template> boxSquareTemplate;
    std::shared_ptr<const eng::Template> boxSquareLongTemplate;
    std::shared_ptr<const eng::Template> touchEffectTemplate;
    std::vector<eng::Ref<eng::SceneObject>> defaulBoxPos;
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<MusicController> musicController;
    eng::Ref<eng::SceneObject> bottom1Transform;
    eng::Ref<eng::SceneObject> topTransform;
    eng::Ref<eng::SceneObject> tTapArea;
    std::shared_ptr<const eng::Template> gDefaultTapArea;
    eng::Ref<eng::SceneObject> background;
    eng::Ref<HealthBar> healthBar;
    eng::Ref<eng::SceneObject> gGameOver;
    eng::Ref<GameUI> gameUI;
    eng::Ref<MapData> mapData;
    std::vector<eng::Ref<ImageAnimate>> listTouchEffect;

    void readFields(const eng::FieldReader& fields) override;

protected:
    void onWake() override;
    void onStart() override;
    void onStep() override;
    void onDestroy() override;
    void onAppPause(bool paused) override;

private:
    eng::Routine StartGameCor(bool isPause);
    eng::Routine PlayMusicCor(float wait, bool isPause);
    // Replaces a countdown still running with a new one.
    void startCountdown(bool isPause);
    // The scroll clock has reached the note travel time: the music may play.
    bool leadInOver() const;
    // The song's audio failed to load during the set-up: the battle is left.
    void OnSetUpMusicError();
    // The set-up has run to its end: the tap line, the speed and the travel time are in place.
    bool setUpDone_ = false;
    void HandleDebugKeys();
    // The touch pass (touch input) and the mouse pass (no touch input).
    void HandleTouchPoints();
    void HandleMouse();

    // The countdown and play routines, one handle so that a pause stops the play for good.
    eng::RoutineHandle startRoutine_;

    // --- rating popup ---------------------------------------------------------------------
    // The map's missing rating popup was logged; once per battle.
    bool missingPopupLogged_ = false;

    // --- start, end and lose animations; end flows ----------------------------------------
    // The sequence a skip belongs to: the last one begun, or the song's end or loss.
    enum class AnimationPhase { Start, End, Lose };
    // The end and lose sequences: one routine over the map's list of that phase.
    eng::Routine AfterSongAnimationCor(AnimationPhase phase);
    // Loads a menu scene; the run ends with status 2 when the engine has no such scene.
    void LoadMenuScene(const std::string& scene);

    AnimationPhase animationPhase_ = AnimationPhase::Start;
    // The results, the revive offer and the game-over panel come once per song end or loss.
    bool resultShown_ = false;
    bool loseOfferShown_ = false;
    bool gameOverShown_ = false;
};

} // namespace tap
