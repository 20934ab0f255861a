#pragma once

namespace eng {

// Registers every engine component type with ComponentTypes, so templates and packs
// can name them. Safe to call more than once.
void registerEngineComponents();

} // namespace eng
