#pragma once

namespace tap {

// A beat receiver, poked once per beat with the beat clock's tempo in beats per minute.
class ITickable {
public:
    virtual void Tick(int bpm) = 0;

protected:
    ~ITickable() = default;
};

} // namespace tap
