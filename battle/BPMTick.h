#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <vector>

namespace tap {

// The beat clock: raises onTick once per beat of a fixed tempo and connects the beat
// receivers of the objects in listTick to it. Template fields "bpm", "listTick".
class BPMTick : public eng::Component {
public:
    // Carries the tempo in beats per minute, not a beat number.
    using TickHandler = eng::Signal<int>;

    int bpm = 0;
    std::vector<eng::Ref<eng::SceneObject>> listTick;
    int nextBeat = 0;
    float elapsedTime = 0;
    TickHandler onTick;

    void readFields(const eng::FieldReader& fields) override;

    // Raises onTick; the music clock calls it on every song beat.
    void FireTick(int tempo);

    // Puts an object on the tick list; once the clock has started its receiver is
    // connected here, so objects added by a later set-up tick too.
    void AddTick(eng::SceneObject* target);
    // Takes one entry of the object off the list and disconnects its receiver.
    void RemoveTick(eng::SceneObject* target);

protected:
    void onStart() override;
    // The plain clock: beats counted on the scaled elapsed time.
    void onStep() override;
    void onDestroy() override;

private:
    void connect(eng::SceneObject* target);
    void disconnect(eng::SceneObject* target);
};

} // namespace tap
