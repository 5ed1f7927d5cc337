/*
 * Turns 64-bit integers into plain, grouped or shortened text using integer arithmetic only, so no
 * digit suffers from floating-point rounding. The longer forms work on the unsigned magnitude and
 * put the minus back last.
 */
#include "engine/ui/NumberFormat.h"

#include <algorithm>

namespace ml::NumberFormat {
namespace {

// Magnitude as unsigned, so INT64_MIN has one too.
uint64_t Magnitude(int64_t v) { return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v); }

}  // namespace

std::string Plain(int64_t value) { return std::to_string(value); }

std::string Grouped(int64_t value, char separator) {
  const std::string digits = std::to_string(Magnitude(value));
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in where a multiple of three digits is left: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
  return value < 0 ? "-" + out : out;
}

std::string Abbreviated(int64_t value, int decimals) {
  static constexpr char SUFFIXES[] = {'K', 'M', 'B', 'T', 'Q'};
  const uint64_t mag = Magnitude(value);
  if (mag < 1000) return std::to_string(value);
  int tier = 0;
  uint64_t unit = 1000;
  // Stops at the last suffix, so very large values keep more than three digits before it, as in
  // "9223.3Q".
  while (tier + 1 < int(sizeof(SUFFIXES)) && mag / unit >= 1000) {
    unit *= 1000;
    ++tier;
  }
  // The smallest unit, 1000, yields three decimal digits, hence the upper bound.
  decimals = std::clamp(decimals, 0, 3);
  std::string out = std::to_string(mag / unit);
  uint64_t rest = mag % unit;
  std::string frac;
  for (int d = 0; d < decimals; ++d) {
    unit /= 10;
    if (unit == 0) break;
    frac.push_back(char('0' + rest / unit));
    rest %= unit;
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += "." + frac;
  out.push_back(SUFFIXES[tier]);
  return value < 0 ? "-" + out : out;
}

}  // namespace ml::NumberFormat
