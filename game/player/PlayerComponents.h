#pragma once

namespace ml {

// Makes the player's behaviours (and the animator state behaviour of its
// controller) loadable from content.
void RegisterPlayerComponents();

}  // namespace ml
