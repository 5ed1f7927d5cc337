#pragma once
#include "engine/core/Behaviour.h"

namespace ml {

// The second tab's place holder: it has no content yet.
class GuitarSkinTab : public Behaviour {};

}  // namespace ml
