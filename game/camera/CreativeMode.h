#pragma once

namespace ml {

// The general setting's creative switch as the camera rig reads it: a
// missing general setting (already reported by the loader) means production.
class CreativeMode {
 public:
  static bool IsOn();
};

}  // namespace ml
