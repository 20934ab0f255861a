/*
 * Keeps the enabled canvases, lays them out, draws them and routes the pointer to what lies under
 * it. ui() creates the system on first use and hooks two steps into the frame: pointer dispatch
 * and layout. Drawing and raycasting walk the same sorted canvases in the same order, so what is
 * drawn last is also what catches a press. Both read the current rectangles, so code that needs
 * fresh ones must call forceLayout() first, as uiClick() does.
 */
#include "engine/UiSystem.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/GraphicWalk.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiLayout.h"
#include "engine/VerticalLayoutGroup.h"

#include <algorithm>
#include <memory>

namespace eng {

// The router calls back into this object through the captured pointer, so the system must stay at
// one address.
UiSystem::UiSystem(Engine& engine)
    : engine_(engine), router_([this](Vec2 px) { return raycast(px); }) {}

PixelRect UiSystem::screen() const {
    const Input& input = engine_.input();
    return {0, 0, input.screenWidth(), input.screenHeight()};
}

// Without an area set, this follows the current screen size.
PixelRect UiSystem::safeArea() const { return safeArea_.value_or(screen()); }

void UiSystem::add(Canvas& canvas) { canvases_.emplace_back(&canvas); }

// Also drops references whose canvas is already gone.
void UiSystem::remove(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& ref) { return !ref || ref.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
    // The stable sort keeps canvases of equal order as they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

void UiSystem::forceLayout() {
    for (Canvas* c : canvases()) {
        c->updatePose();
        layoutTree(c->object());
    }
}

// Each hit replaces the one before, so the last in drawing order wins. Clipped-away graphics are
// skipped before their rectangle is tested.
Graphic* UiSystem::raycast(Vec2 px) const {
    Graphic* top = nullptr;
    for (const Canvas* canvas : canvases())
        GraphicWalk::run(canvas->object(), [&](Graphic& g, const GraphicWalk::Clip& clip) {
            if (!g.raycastTarget() || (clip && !GraphicWalk::contains(*clip, px))) return;
            if (g.rectTransform()->containsScreenPoint(px)) top = &g;
        });
    return top;
}

void UiSystem::pointerDown(Vec2 px) {
    // The router goes first, so that pressTarget() below belongs to this press.
    router_.down(px);
    // A press anywhere but on the focused field ends its editing.
    if (InputField* field = focused_.get(); field && router_.pressTarget() != field) setFocus(nullptr);
}

// Does nothing when the field already has the focus; nullptr clears it. The new focus is stored
// before either field is told, so a callback that asks focused() sees the new state.
void UiSystem::setFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    focused_ = field;
    if (old) old->focusChanged(false);
    if (field) field->focusChanged(true);
}

void UiSystem::draw(DrawList& out) const {
    DrawList clipped;
    for (const Canvas* canvas : canvases())
        GraphicWalk::run(canvas->object(), [&](Graphic& g, const GraphicWalk::Clip& clip) {
            if (!clip) {
                g.draw(out);
                return;
            }
            // A clipped graphic draws into a scratch list, so that each quad can be given the clip
            // before it reaches the output. A quad with a clip of its own keeps only the overlap
            // of the two.
            clipped.clear();
            g.draw(clipped);
            for (DrawQuad q : clipped.quads()) {
                q.clip = q.clip ? GraphicWalk::intersect(*q.clip, *clip) : *clip;
                out.add(std::move(q));
            }
        });
}

void UiSystem::dispatchPointer() {
    for (const PointerStep& step : pointer_.update(engine_.input())) {
        switch (step.kind) {
        // Goes through pointerDown() rather than straight to the router, so that a press also
        // updates the focus.
        case PointerStep::Kind::Down: pointerDown(step.px); break;
        case PointerStep::Kind::Move: router_.move(step.px); break;
        case PointerStep::Kind::Up: router_.up(step.px); break;
        case PointerStep::Kind::Cancel: router_.cancel(); break;
        }
    }
}

UiSystem& ui(Engine& engine) {
    if (UiSystem* existing = engine.services().get<UiSystem>()) return *existing;
    registerUiTypes();
    auto system = std::make_shared<UiSystem>(engine);
    engine.services().set<UiSystem>(system);
    // The services may be dropped before the engine goes; each hook then removes itself.
    auto hookTo = [&engine, weak = std::weak_ptr<UiSystem>(system)](FramePhase phase, void (UiSystem::*step)()) {
        // A hook needs its own id to remove itself, but the id is known only after the hook is
        // added. Both share this object, which is filled in afterwards.
        auto id = std::make_shared<Engine::HookId>();
        *id = engine.addPhaseHook(phase, [&engine, weak, id, step] {
            if (const std::shared_ptr<UiSystem> s = weak.lock())
                (s.get()->*step)();
            else
                engine.removePhaseHook(*id);
        });
    };
    hookTo(FramePhase::PointerDispatch, &UiSystem::dispatchPointer);
    hookTo(FramePhase::Layout, &UiSystem::forceLayout);
    return *system;
}

void drawCanvases(Engine& engine, DrawList& out) { ui(engine).draw(out); }

bool uiClick(Engine& engine, std::string_view scenePath) {
    // The active scene is searched first, so it wins when both scenes have the path.
    SceneObject* target = engine.activeScene().find(scenePath);
    if (!target) target = engine.persistentScene().find(scenePath);
    const RectTransform* rt = target ? target->get<RectTransform>() : nullptr;
    if (!rt || !target->activeInHierarchy()) {
        Log::warning("Click on {}: {}", scenePath,
                     !target ? "no such object" : !rt ? "it has no rectangle" : "it is inactive");
        return false;
    }
    UiSystem& system = ui(engine);
    system.forceLayout();
    const UiRect local = rt->rect();
    const Vec2 at = rt->toScreen(local.center());
    const Graphic* hit = system.raycast(at);
    // Hitting a child counts: a tap on a button may land on its label. This is settled before the
    // press, whose handlers may change the scene.
    const bool reached = hit && (&hit->object() == target || hit->object().isDescendantOf(*target));
    if (!reached)
        Log::warning("Click on {} at ({}, {}) reached {}", scenePath, at.x, at.y,
                     hit ? hit->object().path() : std::string("nothing"));
    // The tap is sent even when something else was hit, and then lands on that element, as a real
    // one would.
    system.pointerDown(at);
    system.pointerUp(at);
    return reached;
}

void registerUiTypes() {
    RectTransform::registerType();
    Canvas::registerType();
    CanvasScaler::registerType();
    Image::registerType();
    RawImage::registerType();
    Text::registerType();
    Button::registerType();
    Toggle::registerType();
    Slider::registerType();
    ScrollView::registerType();
    InputField::registerType();
    VerticalLayoutGroup::registerType();
    HorizontalLayoutGroup::registerType();
    ContentSizeFitter::registerType();
}

} // namespace eng
