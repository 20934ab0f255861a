#pragma once
#include "engine/ColliderListener.h"
#include "engine/Component.h"
#include "engine/EventList.h"
#include "engine/Ref.h"

namespace tap {

// A tappable stage sprite (it needs a collider on its object). While it is held on the lower
// half of the screen, taps do not reach the notes. Template fields "onTap" and "onTapUp"
// (event lists) and "messageObject" ("#/Path" to the object told of the taps).
class OnTapSprite : public eng::Component, public eng::ColliderListener {
public:
    // What the message object's components answer; the ones that do not care keep the defaults.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual void OnLetterTap(OnTapSprite& /*tile*/) {}
        virtual void OnTapSpriteUp(OnTapSprite& /*tile*/) {}
    };

    eng::EventList onTap;
    eng::EventList onTapUp;
    eng::Ref<eng::SceneObject> messageObject;

    void readFields(const eng::FieldReader& fields) override;

    void onPointerDown() override;
    void onPointerUp() override;

private:
    // Calls `message` on every receiver among the message object's components.
    template <class Message>
    void sendToMessageObject(Message message);
};

} // namespace tap
