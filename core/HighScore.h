#pragma once
#include "engine/Component.h"

#include <string>

namespace tap {

// A label showing a stored high score, hidden while there is none. Template type
// "HighScore": field "id", the high-score id.
class HighScore : public eng::Component {
public:
    // The first label on this object or below it reads "Highscore: " and the score with
    // group separators; the object shows only while the score is above 0.
    void RefreshInfo(const std::string& scoreId);

    void readFields(const eng::FieldReader& fields) override;

    std::string id;
};

} // namespace tap
