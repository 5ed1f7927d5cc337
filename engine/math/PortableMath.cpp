/*
 * Evaluates trigonometric, exponential and logarithmic functions by shrinking the argument to a
 * small interval and summing a series of fixed length there. Sin, Cos and Tan go through Reduce
 * and a quadrant switch, Asin and Acos through Atan2 into Atan, and Pow, Exp2, Log2 and Cbrt
 * through Exp and Log. Special values are sorted out before the reductions, which need finite
 * input. No state is kept between calls.
 */
#include "engine/math/PortableMath.h"

#include <cmath>
#include <limits>

namespace ml::PortableMath {
namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double PI = 3.14159265358979323846;
constexpr double HALF_PI = 1.57079632679489661923;
constexpr double QUARTER_PI = 0.78539816339744830962;
constexpr double TWO_OVER_PI = 0.63661977236758134308;
// π/2 in three parts, the first two of 33 bits: k × part is exact for the
// quadrant counts of any angle a game turns through, so the reduction loses
// nothing there.
constexpr double HALF_PI_1 = 0x1.921fb54400000p+0;
constexpr double HALF_PI_2 = 0x1.0b4611a600000p-34;
constexpr double HALF_PI_3 = 0x1.3198a2e037073p-69;
// ln 2 in two parts, the first of 32 bits (k × it exact for any exponent).
constexpr double LN2_HI = 0x1.62e42fee00000p-1;
constexpr double LN2_LO = 0x1.a39ef35793c76p-33;
constexpr double LN2 = 0.69314718055994530942;
constexpr double SQRT_HALF = 0.70710678118654752440;
constexpr double TAN_EIGHTH_PI = 0.41421356237309504880;

struct Reduced {
  double r;       // in [-π/4, π/4]
  long quadrant;  // modulo 4
};

// Takes away the nearest multiple of π/2, largest part first, so the leading bits cancel before
// the small corrections come in. For x = 3, k is 2 and r is 3 - π ≈ -0.1416; quadrant 2 then makes
// Sin return -SinPoly(r) ≈ 0.1411.
Reduced Reduce(double x) {
  const double k = std::nearbyint(x * TWO_OVER_PI);
  const double r = ((x - k * HALF_PI_1) - k * HALF_PI_2) - k * HALF_PI_3;
  // fmod comes before the cast because a huge k would not fit a long. It keeps the sign of k, so
  // quadrant runs from -3 to 3.
  return {r, static_cast<long>(std::fmod(k, 4.0))};
}

// Taylor series on |r| <= π/4: the terms left out are below 1e-19.
double SinPoly(double r) {
  const double s = r * r;
  const double p =
      -1.0 / 6 +
      s * (1.0 / 120 +
           s * (-1.0 / 5040 + s * (1.0 / 362880 + s * (-1.0 / 39916800 +
                                                       s * (1.0 / 6227020800 + s * (-1.0 / 1307674368000 +
                                                                                    s * (1.0 / 355687428096000.0)))))));
  return r + r * s * p;
}

double CosPoly(double r) {
  const double s = r * r;
  const double p =
      1.0 / 24 +
      s * (-1.0 / 720 +
           s * (1.0 / 40320 +
                s * (-1.0 / 3628800 +
                     s * (1.0 / 479001600 +
                          s * (-1.0 / 87178291200 + s * (1.0 / 20922789888000.0 + s * (-1.0 / 6402373705728000.0)))))));
  return 1.0 - 0.5 * s + s * s * p;
}

double SinOfQuadrant(const Reduced& q) {
  // Adding 4 makes negative counts positive with the same remainder: -1 becomes 3, and sin(r -
  // π/2) is indeed -cos r.
  switch ((q.quadrant + 4) & 3) {
    case 0: return SinPoly(q.r);
    case 1: return CosPoly(q.r);
    case 2: return -SinPoly(q.r);
    default: return -CosPoly(q.r);
  }
}

double CosOfQuadrant(const Reduced& q) {
  switch ((q.quadrant + 4) & 3) {
    case 0: return CosPoly(q.r);
    case 1: return -SinPoly(q.r);
    case 2: return -CosPoly(q.r);
    default: return SinPoly(q.r);
  }
}

// atan on |u| <= tan(π/16): the series' left-out terms are below 1e-17.
double AtanSeries(double u) {
  const double s = u * u;
  double sum = 0;
  // Sums from the smallest term up, with odd n negative; the leading 1 stays out so that u is
  // added last, at full precision.
  for (int n = 12; n >= 1; --n) sum = s * (1.0 / (2 * n + 1) * ((n & 1) ? -1.0 : 1.0) + sum);
  return u + u * sum;
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return NOT_A_NUMBER;
  // Keeps the sign of -0, which the subtractions in Reduce would turn into +0.
  if (x == 0) return x;
  return SinOfQuadrant(Reduce(x));
}

double Cos(double x) {
  if (!std::isfinite(x)) return NOT_A_NUMBER;
  return CosOfQuadrant(Reduce(x));
}

double Tan(double x) {
  if (!std::isfinite(x)) return NOT_A_NUMBER;
  if (x == 0) return x;
  const Reduced q = Reduce(x);
  return SinOfQuadrant(q) / CosOfQuadrant(q);
}

double Atan(double x) {
  if (std::isnan(x)) return x;
  if (x == 0) return x;
  const bool negative = x < 0;
  double t = negative ? -x : x;
  double base = 0;
  bool complement = false;
  // Uses atan t = π/2 - atan(1/t) to bring t to 1 or below; an infinite x becomes t = 0 and ends
  // as π/2. For x = 2, t goes to 0.5 and then, by the next step, to -1/3 with base π/4, so a =
  // 0.4636 and the result is 1.1071.
  if (t > 1) {
    t = 1 / t;
    complement = true;
  }
  if (t > TAN_EIGHTH_PI) {
    t = (t - 1) / (t + 1);
    base = QUARTER_PI;
  }
  // Half the angle once more: tan(a/2) = tan a / (1 + sqrt(1 + tan² a)).
  const double u = t / (1 + std::sqrt(1 + t * t));
  double a = base + 2 * AtanSeries(u);
  if (complement) a = HALF_PI - a;
  return negative ? -a : a;
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return NOT_A_NUMBER;
  // signbit, unlike y < 0, also sees -0, so Atan2(-0, -1) is -π.
  const double sign = std::signbit(y) ? -1.0 : 1.0;
  if (std::isinf(y)) {
    if (std::isinf(x)) return sign * (x > 0 ? QUARTER_PI : 3 * QUARTER_PI);
    return sign * HALF_PI;
  }
  if (y == 0) return std::signbit(x) ? sign * PI : y;
  if (x == 0) return sign * HALF_PI;
  if (std::isinf(x)) return x > 0 ? sign * 0.0 : sign * PI;
  // Both are finite and nonzero by now, so the quotient can't be NaN, and if it overflows Atan
  // still gives π/2.
  const double a = Atan(std::fabs(y / x));
  return sign * (x > 0 ? a : PI - a);
}

double Asin(double x) {
  // Written as a negated range test so that NaN fails it too.
  if (!(x >= -1 && x <= 1)) return NOT_A_NUMBER;
  if (x == 0) return x;
  // The factored form keeps its precision near ±1, where 1 - x * x would cancel.
  return Atan2(x, std::sqrt((1 - x) * (1 + x)));
}

double Acos(double x) {
  if (!(x >= -1 && x <= 1)) return NOT_A_NUMBER;
  return Atan2(std::sqrt((1 - x) * (1 + x)), x);
}

double Exp(double x) {
  if (std::isnan(x)) return x;
  // Beyond these limits the result overflows or rounds to zero. Returning early also takes care of
  // the infinities and keeps k small enough for the int cast.
  if (x > 709.782712893384) return INF;
  if (x < -745.1332191019412) return 0;
  const double k = std::nearbyint(x / LN2);
  const double r = (x - k * LN2_HI) - k * LN2_LO;  // |r| <= ln2 / 2
  // Taylor series of e^r to r^13: the rest is below 1e-17.
  double p = 1;
  for (int n = 13; n >= 1; --n) p = 1 + r * p / n;
  return std::ldexp(p, static_cast<int>(k));
}

double Log(double x) {
  if (std::isnan(x)) return x;
  if (x < 0) return NOT_A_NUMBER;
  if (x == 0) return -INF;
  if (std::isinf(x)) return x;
  int e = 0;
  double m = std::frexp(x, &e);
  // Moves m from [0.5, 1) to [√½, √2), so an x near 1 gets e = 0 and nothing cancels. For x = 10,
  // 0.625 × 2^4 becomes 1.25 × 2^3.
  if (m < SQRT_HALF) {
    m *= 2;
    --e;
  }
  // log m = 2 atanh f with |f| <= 0.1716: the series to f^21 leaves < 1e-17.
  const double f = (m - 1) / (m + 1);
  const double s = f * f;
  double sum = 0;
  for (int n = 10; n >= 1; --n) sum = s * (1.0 / (2 * n + 1) + sum);
  // The small parts are added together before the large one, to lose fewer bits.
  return e * LN2_HI + (2 * f * (1 + sum) + e * LN2_LO);
}

double Pow(double x, double y) {
  // Must precede the NaN test: Pow(NaN, 0) and Pow(1, NaN) are both 1.
  if (y == 0 || x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return NOT_A_NUMBER;
  const bool yInteger = std::isfinite(y) && std::nearbyint(y) == y;
  // From 2^53 on every double is even, so no such y counts as odd.
  const bool yOdd = yInteger && std::fabs(y) < 9007199254740992.0 && std::fmod(y, 2.0) != 0;
  if (std::isinf(y)) {
    const double a = std::fabs(x);
    if (a == 1) return 1;
    return (a > 1) == (y > 0) ? INF : 0;
  }
  if (x == 0 || std::isinf(x)) {
    // Zero and infinity: 0^y is ∞^-y; the sign survives odd whole powers.
    const bool big = (x == 0) == (y < 0);
    const double magnitude = big ? INF : 0;
    return yOdd && std::signbit(x) ? -magnitude : magnitude;
  }
  if (x < 0) {
    if (!yInteger) return NOT_A_NUMBER;
    const double magnitude = Exp(y * Log(-x));
    return yOdd ? -magnitude : magnitude;
  }
  return Exp(y * Log(x));
}

float Exp2(float x) { return static_cast<float>(Exp(static_cast<double>(x) * LN2)); }

float Log2(float x) { return static_cast<float>(Log(static_cast<double>(x)) / LN2); }

float Cbrt(float x) {
  // Zero has to leave here, since Log(0) is -INF; returning x keeps its sign.
  if (!std::isfinite(x) || x == 0) return x;
  const double a = std::fabs(static_cast<double>(x));
  double y = Exp(Log(a) / 3);
  y -= (y * y * y - a) / (3 * y * y);  // one Newton step
  return static_cast<float>(x < 0 ? -y : y);
}

float Hypot(float x, float y) {
  // Tested first so that an infinity wins even when the other argument is NaN.
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
  const double a = x, b = y;
  return static_cast<float>(std::sqrt(a * a + b * b));
}

}  // namespace ml::PortableMath
