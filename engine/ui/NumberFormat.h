#pragma once
#include <cstdint>
#include <string>

namespace ml {

// Number texts for labels.
namespace NumberFormat {

// Plain decimal with a leading minus: "-1234".
std::string Plain(int64_t value);
// Digits grouped by threes: "1,234,567" (separator of your choice).
std::string Grouped(int64_t value, char separator = ',');
// Short form with K, M, B, T and `decimals` digits after the point, cut
// (not rounded) so a value never shows more than it is: 999999 → "999.9K",
// 1200 → "1.2K", 1000 → "1K", 950 → "950".
std::string Abbreviated(int64_t value, int decimals = 1);

}  // namespace NumberFormat
}  // namespace ml
