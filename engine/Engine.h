#pragma once
#include "engine/EngineConfig.h"
#include "engine/FixedStepClock.h"
#include "engine/GameThreadQueue.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scenes.h"
#include "engine/Scheduler.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/Time.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace eng {

class Content;
class Input;

// Frame phases other modules (audio, input, animation, tweens, UI, drawing) hook into.
// FixedStep runs once per fixed step, after the components' fixed steps (trigger contacts).
enum class FramePhase { Clock, Events, Queue, FixedStep, PointerDispatch, Animate, Tween, Layout, Render };

// The engine: owns the clocks, scenes, lifecycle, routines, settings, content and
// services, and runs frames in a fixed order. One engine is current at a time.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code reaches through static accessors; null when none exists.
    static Engine* current();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Scheduler& routines() { return scheduler_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    Scenes& scenes() { return scenes_; }
    Settings& settings() { return settings_; }
    Content& content() { return *content_; }
    Input& input() { return *input_; }
    GameThreadQueue& queue() { return queue_; }
    Services& services() { return services_; }
    Random& random() { return random_; }
    // Every line logged since this engine was created.
    const LogCapture& log() const { return log_; }

    // Objects.
    // A new empty object: under `parent`, or a root of the active scene.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Destroyed at the end of this frame; handles read empty from then on.
    void destroy(SceneObject* object);
    void destroy(Component* component);
    // Disabled, destroyed and taken out of its tree inside this call; its memory
    // lasts until the end of the frame, so a component may destroy its own object.
    void destroyNow(SceneObject* object);
    // Moves a root object to the persistent scene, so scene loads keep it.
    void keepAcrossScenes(SceneObject* object);
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return persistent_; }

    // First / all components of a type on active objects of the loaded scenes
    // (the active scene, then the objects kept across loads).
    template <typename T>
    T* findFirst() {
        for (Scene* s : loadedScenes())
            for (auto& r : s->roots())
                if (T* t = r->getInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findAll() {
        std::vector<T*> out;
        for (Scene* s : loadedScenes())
            for (auto& r : s->roots())
                for (T* t : r->getAllInChildren<T>()) out.push_back(t);
        return out;
    }

    // Frames.
    void frame();
    void step(int frames = 1);
    // Runs frames until `seconds` of frame steps have passed (30 frames for 0.5 s at 1/60).
    void stepFor(double seconds);
    // Runs frames until the predicate holds; false when maxFrames or the wall-clock
    // bound ran out first.
    bool stepUntil(const std::function<bool()>& done, int maxFrames, double wallClockSeconds = 30);
    // Requests the first scene; it activates in the next frame.
    bool start(std::string_view scene) { return scenes_.load(scene); }

    // Application pause and resume (focus loss, minimise); applied next frame.
    void setPaused(bool paused) { pendingPause_ = paused; }
    bool paused() const { return paused_; }
    // Asks the run to end; a non-zero status is the application's exit status, and a later
    // plain quit keeps it.
    void quit(int status = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitStatus() const { return exitStatus_; }
    bool quitting() const { return quitting_; }

    using HookId = std::uint64_t;
    HookId addPhaseHook(FramePhase phase, std::function<void()> fn);
    void removePhaseHook(HookId id);

private:
    friend class Scenes;
    std::vector<Scene*> loadedScenes();
    void runPhase(FramePhase phase);
    void applyPause();
    void replaceActiveScene(const std::string& name);
    double wallSinceLastFrame();

    EngineConfig config_;
    LogCapture log_;
    Time time_;
    FixedStepClock fixedSteps_;
    Lifecycle lifecycle_;
    Scheduler scheduler_;
    Settings settings_;
    GameThreadQueue queue_;
    Services services_;
    Random random_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<Input> input_;
    Scene persistent_;
    std::unique_ptr<Scene> activeScene_;
    Scenes scenes_;
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    // Shared so a hook may add or remove hooks (itself too) while it runs.
    std::vector<std::shared_ptr<Hook>> hooks_;
    HookId nextHook_ = 1;
    std::optional<bool> pendingPause_;
    bool paused_ = false;
    bool quitRequested_ = false;
    int exitStatus_ = 0;
    bool quitting_ = false;
    std::chrono::steady_clock::time_point lastFrameWall_;
};

} // namespace eng
