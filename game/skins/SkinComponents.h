#pragma once

namespace ml {

// Registers the skin shop, the reward window and the preview by class
// name so that content can name them. Safe to call more than once.
void RegisterSkinComponents();

}  // namespace ml
