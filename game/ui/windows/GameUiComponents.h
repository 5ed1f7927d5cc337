#pragma once

namespace ml {

// Registers the windows, their widgets and the loading cover by class name
// so that content can name them. Safe to call more than once.
void RegisterGameUiComponents();

}  // namespace ml
