#include "core/HighScore.h"

#include "core/GameStatic.h"
#include "core/StringUtils.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace tap {

void HighScore::RefreshInfo(const std::string& scoreId) {
    id = scoreId;
    const int score = GameStatic::getHighScore(id);
    // Inactive ones count: a row hidden for one song must be able to show for the next.
    if (eng::Text* label = object().getInChildren<eng::Text>(true))
        label->setText("Highscore: " + StringUtils::getNumberDot(score));
    else
        eng::Log::warning("[HighScore] {} has no label to show the high score of {}", object().name(), id);
    object().setActive(score > 0);
}

void HighScore::readFields(const eng::FieldReader& fields) {
    if (const eng::JsonNode value = fields.node()["id"]; value.exists()) id = value.textOr();
}

} // namespace tap
