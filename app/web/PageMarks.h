#pragma once
#include <string_view>

namespace ml {

// A performance mark on the page's timeline ("ml-" + name), so the browser's
// own tools and bench/web/boot.mjs see where the start-up goes.
void PageMark(std::string_view name);

}  // namespace ml
