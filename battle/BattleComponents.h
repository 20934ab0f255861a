#pragma once

namespace tap {

// Registers the battle's components (and everything below them) for templates and packs.
void registerBattleComponents();

} // namespace tap
