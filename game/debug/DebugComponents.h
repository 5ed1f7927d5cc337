#pragma once

namespace ml {

// Registers the debug window, its views and the debug scenes' behaviours.
void RegisterDebugComponents();

}  // namespace ml
