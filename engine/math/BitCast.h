#pragma once
// The web toolchain's library has no std::bit_cast yet; the compiler's
// builtin does the same.
#include <bit>
#include <type_traits>

namespace ml {

#ifdef __cpp_lib_bit_cast
using std::bit_cast;
#else
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

}  // namespace ml
