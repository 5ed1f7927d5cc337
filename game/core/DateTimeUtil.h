#pragma once
#include <cstdint>

namespace ml {

class DateTimeUtil {
 public:
  // Whole seconds since 1970-01-01 00:00:00 UTC.
  static int32_t GetCurrentUnixTime();
  static int32_t GetDiffSecInUnixTime(int32_t time1, int32_t time2);
};

}  // namespace ml
