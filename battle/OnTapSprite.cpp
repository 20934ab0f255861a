/*
 * Turns pointer presses on a sprite into events and messages, and blocks note taps while a low
 * sprite is held. Press and release each fire their event list first, then call the receivers on
 * the message object, and last set the battle's canTouchedNote flag.
 */
#include "battle/OnTapSprite.h"

#include "battle/GameController.h"
#include "core/GameStatic.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"

#include <vector>

namespace tap {
namespace {

// Null when there is no facade or it knows no battle; the sprite then still sends its events.
GameController* knownBattle() {
    const GameStatic* facade = GameStatic::ins.get();
    return facade ? facade->gameController.get() : nullptr;
}

} // namespace

void OnTapSprite::readFields(const eng::FieldReader& fields) {
    fields.events("onTap", onTap);
    fields.events("onTapUp", onTapUp);
    messageObject = fields.ref<eng::SceneObject>("messageObject");
}

template <class Message>
void OnTapSprite::sendToMessageObject(Message message) {
    eng::SceneObject* target = messageObject.get();
    if (!target) return;
    // Collected first, as handle, since a receiver may change the object's components.
    std::vector<eng::Ref<eng::Component>> receivers;
    for (const auto& c : target->components())
        if (dynamic_cast<Receiver*>(c.get())) receivers.emplace_back(c.get());
    // The cast is repeated through the handle, because an earlier receiver may have destroyed this
    // one.
    for (const eng::Ref<eng::Component>& r : receivers)
        if (auto* receiver = dynamic_cast<Receiver*>(r.get())) message(*receiver);
}

void OnTapSprite::onPointerDown() {
    eng::Log::info("Sprite Clicked Down{}", object().name());
    onTap.invoke();
    sendToMessageObject([this](Receiver& r) { r.OnLetterTap(*this); });
    // The height is read after the handlers have run, so a sprite they moved is judged by its new
    // position.
    if (object().worldPosition().y <= 0)
        if (GameController* battle = knownBattle()) battle->canTouchedNote = false;
}

void OnTapSprite::onPointerUp() {
    eng::Log::info("Sprite Clicked Up{}", object().name());
    onTapUp.invoke();
    sendToMessageObject([this](Receiver& r) { r.OnTapSpriteUp(*this); });
    // Done at any height, so a sprite that moved up while held still gives note taps back.
    if (GameController* battle = knownBattle()) battle->canTouchedNote = true;
}

} // namespace tap
