#include "game/core/DateTimeUtil.h"

#include <cstdlib>

#include "engine/math/SaturatingInt.h"
#include "engine/platform/Platform.h"

namespace ml {

// Past 2038 the stored 32-bit time stays at its last second rather than wrapping to 1901.
int32_t DateTimeUtil::GetCurrentUnixTime() { return SaturateToInt32(Platform::Current().UtcNowSeconds()); }

int32_t DateTimeUtil::GetDiffSecInUnixTime(int32_t time1, int32_t time2) {
  const int64_t d = static_cast<int64_t>(time1) - time2;
  // Differences beyond the 32-bit range saturate instead of wrapping.
  const int64_t a = d < 0 ? -d : d;
  return a > INT32_MAX ? INT32_MAX : static_cast<int32_t>(a);
}

}  // namespace ml
