#pragma once

namespace ml::PortableMath {

// The transcendental functions the game rules use, computed from IEEE basic
// operations (+ − × ÷, sqrt, exact scaling) in double and rounded once, so
// every build gets the same bits: g++ and clang at any -O, and wasm, whose C
// library's sin, exp or pow round differently from the desktop's in the last
// place, enough for a replay to drift apart. Within one unit in the last
// place of a float, nearly always the correctly rounded one. Special values
// (NaN, infinities, zeros, pow's edge cases) follow the C library's.
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Pow(double x, double y);

inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(Tan(static_cast<double>(x))); }
inline float Asin(float x) { return static_cast<float>(Asin(static_cast<double>(x))); }
inline float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }
inline float Atan(float x) { return static_cast<float>(Atan(static_cast<double>(x))); }
inline float Atan2(float y, float x) {
  return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }
inline float Log(float x) { return static_cast<float>(Log(static_cast<double>(x))); }
inline float Pow(float x, float y) { return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y))); }
float Exp2(float x);
float Log2(float x);
float Cbrt(float x);
// sqrt(x² + y²) without overflow for floats (squared in double).
float Hypot(float x, float y);

}  // namespace ml::PortableMath
