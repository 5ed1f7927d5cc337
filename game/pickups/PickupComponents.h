#pragma once

namespace ml {

// Makes the pickup, machine and course-character behaviours loadable from
// content.
void RegisterPickupComponents();

}  // namespace ml
