#pragma once

namespace ml {

// What the game's start needs from content: the scenes it loads by name
// (without them it cannot start, or cannot play creative), the locale's
// language list and the font that text falls back to; and, where content
// has sounds, every sound the game plays.
void RegisterFlowValidatorRules();

}  // namespace ml
