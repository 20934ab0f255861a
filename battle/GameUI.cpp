#include "battle/GameUI.h"

#include "engine/Log.h"

namespace tap {

void GameUI::StartGameCount() { eng::Log::debug("GameUI: countdown"); }

void GameUI::EndAnimation() { eng::Log::debug("GameUI: end animation"); }

void GameUI::UpdateScoreInfo() { eng::Log::debug("GameUI: score info"); }

} // namespace tap
