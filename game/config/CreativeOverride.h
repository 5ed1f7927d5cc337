#pragma once
#include <string>

namespace ml {

class Assets;

// Creative play forced at start-up: the general setting as the assets have
// it, with its creative switch on, put in the asset cache before the
// configuration loads, so every creative variant is chosen without editing
// content. False (with the reason) when the general setting cannot be read.
bool ForceCreativeMode(Assets& assets, std::string* error);

}  // namespace ml
