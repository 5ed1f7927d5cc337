#pragma once

namespace ml {

// Registers every UI component type by its class name ("RectTransform",
// "Image", "Label", ...) so content can name them and Instantiate can copy
// them. Safe to call more than once.
void RegisterUiComponents();

}  // namespace ml
