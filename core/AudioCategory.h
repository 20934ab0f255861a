#pragma once

namespace tap {

// Which folder a clip is looked up in.
enum class AudioCategory { Background = 0, Voice = 1, SFX = 2 };

} // namespace tap
