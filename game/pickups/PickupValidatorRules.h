#pragma once

namespace ml {

// Content rules for the pickup, machine and course-character templates: the
// tags, triggers and layers the player core and the physics rely on.
void RegisterPickupValidatorRules();

}  // namespace ml
