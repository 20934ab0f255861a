#pragma once
#include "engine/Component.h"
#include "engine/Vec.h"

namespace tap {

// Shakes its object's rotation now and then: a wait drawn once from minTime to maxTime,
// a shake of timeShake seconds, over and over. The pose turns about z only, so only the z
// of strengthRotate is used. Template type "ShakeRandom": fields "minTime", "maxTime",
// "timeShake", "strengthRotate" ([x, y, z] degrees).
class ShakeRandom : public eng::Component {
public:
    void readFields(const eng::FieldReader& fields) override;

    float minTime = 3;
    float maxTime = 6;
    float timeShake = 1;
    eng::Vec3 strengthRotate{0, 0, 70};

protected:
    void onStart() override;
    void onDestroy() override;

private:
    float interval_ = 0;
};

} // namespace tap
