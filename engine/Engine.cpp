/*
 * Runs the game one frame at a time: the clock, window events, pause changes, queued work, scene
 * changes, starts, fixed steps, per-frame steps, layout and drawing, then the destroys. Components
 * act through the lifecycle, routines through the scheduler, and other modules through phase hooks
 * called between them. Objects leave a scene in two stages, torn down and buried first, then freed
 * later, so code still running inside one keeps valid memory. Headless runs take frame length and
 * seed from the configuration, while window runs take them from the clock.
 */
#include "engine/Engine.h"

#include "engine/Content.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"

#include <algorithm>

#ifndef TAPLINE_ASSETS_DIR
#define TAPLINE_ASSETS_DIR "assets"
#endif

namespace eng {
namespace {
Engine* currentEngine = nullptr;

// The window build's fixed step; headless runs use the frame step.
constexpr double kWindowFixedStep = 0.02;
constexpr int kMostFixedStepsPerFrame = 8;

std::filesystem::path settingsFile(const EngineConfig& c) {
    if (c.dataDir.empty()) return {};
    ensureFolder(c.dataDir);
    return c.dataDir / "settings.json";
}

std::uint64_t randomSeed(const EngineConfig& c) {
    if (c.headless) return c.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
} // namespace

Engine* Engine::current() { return currentEngine; }

// config_ is declared first, so the later initialisers read the member, as the parameter has been
// moved from by then.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      fixedSteps_(kWindowFixedStep, kMostFixedStepsPerFrame),
      scheduler_(time_),
      settings_(settingsFile(config_)),
      random_(randomSeed(config_)),
      content_(std::make_unique<Content>(config_.contentRoot.empty() ? std::filesystem::path(TAPLINE_ASSETS_DIR)
                                                                      : config_.contentRoot,
                                         config_.asyncFrames)),
      input_(std::make_unique<Input>(config_.screenWidth, config_.screenHeight)),
      persistent_(*this, "DontDestroyOnLoad"),
      activeScene_(std::make_unique<Scene>(*this, "")),
      scenes_(*this, config_.sceneLoadFrames) {
    if (currentEngine) Log::warning("A second engine replaces the current one");
    currentEngine = this;
    time_.setFixedDt(config_.headless ? config_.frameDt : kWindowFixedStep);
    input_->setTouchSupported(config_.touchSupported);
    // Without this the first window frame would measure from the clock's epoch.
    lastFrameWall_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    quitting_ = true;
    // Saved before teardown and again after it, since components may change settings while being
    // torn down.
    settings_.flush();
    for (Scene* s : {activeScene_.get(), &persistent_}) {
        // Reads the list afresh on each turn, so a root added to this scene meanwhile is taken
        // down too.
        while (!s->roots().empty()) {
            SceneObject& root = *s->roots().back();
            lifecycle_.tearDown(root);
            lifecycle_.bury(s->release(root));
        }
    }
    lifecycle_.freeBuried();
    settings_.flush();
    if (currentEngine == this) currentEngine = nullptr;
}

std::vector<Scene*> Engine::loadedScenes() { return {activeScene_.get(), &persistent_}; }

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* o = owned.get();
    if (parent) {
        o->parent_ = parent;
        o->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
        // Runs once the parent and scene links are set, because the active state depends on the
        // parent's.
        o->refreshActive(parent->activeInHierarchy_);
    } else {
        activeScene_->adopt(std::move(owned));
        o->refreshActive(true);
    }
    return o;
}

void Engine::destroy(SceneObject* object) {
    if (object) lifecycle_.queueDestroy(*object);
}

void Engine::destroy(Component* component) {
    if (component) lifecycle_.queueDestroy(*component);
}

void Engine::destroyNow(SceneObject* object) {
    // An object already torn down stops here, so a repeated call does nothing.
    if (!object || object->tornDown_) return;
    lifecycle_.tearDown(*object);
    // Freed at the end of the frame: the caller may be one of its components.
    lifecycle_.bury(object->detach());
}

void Engine::keepAcrossScenes(SceneObject* object) {
    if (!object || object->tornDown_) return;
    if (object->parent()) {
        Log::warning("Only root objects are kept across scenes; detaching {}", object->path());
        object->setParent(nullptr, true);
    }
    if (object->scene() == &persistent_) return;
    if (auto owned = object->detach()) persistent_.adopt(std::move(owned));
}

void Engine::replaceActiveScene(const std::string& name) {
    Scene& old = *activeScene_;
    while (!old.roots().empty()) {
        SceneObject& root = *old.roots().back();
        lifecycle_.tearDown(root);
        lifecycle_.bury(old.release(root));
    }
    // The old objects are freed while their Scene still exists; the assignment below destroys it.
    lifecycle_.freeBuried();
    activeScene_ = std::make_unique<Scene>(*this, name);
    Scene& scene = *activeScene_;
    scene.building_ = true;
    try {
        scenes_.builders_.at(name)(*this);
    } catch (const std::exception& e) {
        // Objects the builder made before throwing stay and are still woken below.
        Log::error("Building scene {} failed: {}", name, e.what());
    }
    scene.building_ = false;
    std::vector<SceneObject*> roots;
    for (auto& r : scene.roots()) roots.push_back(r.get());
    // What the build moved among the kept objects was built with the scene and wakes
    // with it; the kept objects that are awake already are left as they are.
    for (auto& r : persistent_.roots()) roots.push_back(r.get());
    time_.resetSceneTime();
    lifecycle_.activateTrees(roots);
}

double Engine::wallSinceLastFrame() {
    const auto now = std::chrono::steady_clock::now();
    const double wall = std::chrono::duration<double>(now - lastFrameWall_).count();
    // Restarts the measurement, so a second call in the same frame would steal time from the next
    // one.
    lastFrameWall_ = now;
    return wall;
}

void Engine::applyPause() {
    if (!pendingPause_) return;
    const bool p = *pendingPause_;
    pendingPause_.reset();
    // Only the latest request survives, so a pause and resume between two frames cancel out and no
    // callback runs.
    if (p == paused_) return;
    paused_ = p;
    lifecycle_.appPause(p);
    // Comes after appPause so that settings changed by its handlers are saved too.
    if (p) settings_.flush();
}

void Engine::quit(int status) {
    quitRequested_ = true;
    if (status != 0) exitStatus_ = status;
    settings_.flush();
}

Engine::HookId Engine::addPhaseHook(FramePhase phase, std::function<void()> fn) {
    hooks_.push_back(std::make_shared<Hook>(Hook{nextHook_, phase, std::move(fn)}));
    return nextHook_++;
}

void Engine::removePhaseHook(HookId id) {
    // Only marks the hook, as the list may be in use; runPhase skips it and erases it after its
    // loop.
    for (auto& h : hooks_)
        if (h->id == id) h->removed = true;
}

void Engine::runPhase(FramePhase phase) {
    // Hooks added meanwhile first run in the next frame.
    const auto snapshot = hooks_;
    for (const auto& h : snapshot)
        if (h->phase == phase && !h->removed) h->fn();
    std::erase_if(hooks_, [](const std::shared_ptr<Hook>& h) { return h->removed; });
}

void Engine::frame() {
    if (config_.headless) {
        time_.advance(config_.frameDt, config_.frameDt);
    } else {
        // A long frame (a dragged window, a breakpoint) is clamped for the game's steps;
        // real time still counts all of it.
        const double wall = wallSinceLastFrame();
        time_.advance(std::min(wall, config_.maxFrameDt), wall);
    }
    runPhase(FramePhase::Clock);

    // The window's events are pumped first, so what arrived by now counts in this frame.
    runPhase(FramePhase::Events);
    input_->beginFrame();
    applyPause();

    queue_.drain();
    content_->update();
    runPhase(FramePhase::Queue);

    scenes_.update(time_.frameCount());
    // Placed before the fixed steps, so components of a scene activated just above start before
    // they step.
    lifecycle_.runStarts();

    // Headless runs exactly the configured count; the window pays out game time in fixed steps.
    const int fixedSteps = config_.headless ? config_.fixedStepsPerFrame : fixedSteps_.stepsFor(time_.dt());
    for (int i = 0; i < fixedSteps; ++i) {
        lifecycle_.runFixedSteps();
        runPhase(FramePhase::FixedStep);
        scheduler_.resumeFixedStep();
    }

    runPhase(FramePhase::PointerDispatch);
    lifecycle_.runSteps();
    scheduler_.resumeFrame();
    runPhase(FramePhase::Animate);
    runPhase(FramePhase::Tween);
    lifecycle_.runLateSteps();
    runPhase(FramePhase::Layout);
    if (!config_.headless) runPhase(FramePhase::Render);
    scheduler_.resumeEndOfFrame();
    // Left until after drawing and end-of-frame routines, so objects queued for destruction last
    // through the frame.
    lifecycle_.processDestroys();
    settings_.flush();
}

void Engine::step(int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

void Engine::stepFor(double seconds) {
    // Counts unscaled time, so a slowed or stopped game clock does not change the number of
    // frames; the tolerance keeps rounding from adding one.
    const double target = time_.unscaledTime() + seconds;
    while (time_.unscaledTime() < target - Time::kTolerance) frame();
}

bool Engine::stepUntil(const std::function<bool()>& done, int maxFrames, double wallClockSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallClockSeconds);
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before the deadline, so a predicate that already holds wins over a late clock.
        // The bound is checked only between frames, so one long frame can overrun it.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) {
            Log::warning("stepUntil gave up after {} frames: wall-clock bound reached", i);
            return false;
        }
        frame();
    }
    // The last frame may have met the condition; with maxFrames 0 this is the only test.
    return done();
}

} // namespace eng
