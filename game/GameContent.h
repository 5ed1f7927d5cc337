#pragma once

namespace ml {

// Registers every component type of the engine and the game by name, and the
// game's content rules and configuration records with the validator. Called
// once at start-up by every executable and by the tests that load content.
void RegisterGameContent();

}  // namespace ml
