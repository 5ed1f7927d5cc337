#pragma once

namespace ml {

// Makes the goal, shop door, shopping floor and shop item behaviours
// loadable from content by name.
void RegisterShopComponents();

}  // namespace ml
