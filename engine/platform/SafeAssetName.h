#pragma once
#include <string_view>

namespace ml {

// True for a content name that stays inside the assets folder: relative,
// '/'-separated, without "." or ".." segments or backslashes. Every name
// that content or preferences turn into a path is checked by it.
bool IsSafeAssetName(std::string_view name);

}  // namespace ml
