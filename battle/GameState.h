#pragma once

namespace tap {

// Where the battle stands; the battle controller holds one.
enum class GameState { PREPARING = 0, PLAYING = 1, PAUSE = 2, GAME_OVER = 3, PRE_GAME_OVER = 4, PAUSE_TUTORIAL = 5 };

} // namespace tap
