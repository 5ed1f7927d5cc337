/*
 * Converts colours between float channels, 8-bit channels, hex text, HTML names and HSV. Text is
 * tried as hex first and then looked up in the name table; both routes assemble 8-bit channels and
 * finish in FromColor32. In the other direction, ToHex quantises through ToColor32 before it
 * writes digits. The parsers write their output only on success, and FromHex relies on this to
 * keep its preset failure value.
 */
#include "engine/math/Color.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace ml {

namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// These are the HTML values, which differ from some of the Color constants: "green" is half-bright
// here while "lime" matches Color::Green(), and "yellow" is pure.
constexpr std::array<NamedColor, 22> NAMED_COLORS{{
    {"red", 0xff0000},    {"cyan", 0x00ffff},    {"blue", 0x0000ff},  {"darkblue", 0x0000a0}, {"lightblue", 0xadd8e6},
    {"purple", 0x800080}, {"yellow", 0xffff00},  {"lime", 0x00ff00},  {"fuchsia", 0xff00ff},  {"white", 0xffffff},
    {"silver", 0xc0c0c0}, {"grey", 0x808080},    {"black", 0x000000}, {"orange", 0xffa500},   {"brown", 0xa52a2a},
    {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000}, {"navy", 0x000080},     {"teal", 0x008080},
    {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
}};

// Returns -1 for a character that is no hex digit; callers must test for it before combining
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Folds ASCII letters only, so the result doesn't depend on the locale.
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) {
      return false;
    }
  }
  return true;
}

Color FromRgb24(std::uint32_t rgb) {
  return Color::FromColor32({static_cast<std::uint8_t>((rgb >> 16U) & 0xffU),
                             static_cast<std::uint8_t>((rgb >> 8U) & 0xffU), static_cast<std::uint8_t>(rgb & 0xffU),
                             255});
}

bool ParseHex(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#') {
    return false;
  }
  const std::string_view digits = text.substr(1);
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) {
    return false;
  }
  // Short forms repeat each digit ("#f80" == "#ff8800").
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha starts opaque and keeps that value when the text has only three channels.
  std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
  for (std::size_t i = 0; i < channels; ++i) {
    int value = 0;
    if (shortForm) {
      const int d = HexDigit(digits[i]);
      if (d < 0) {
        return false;
      }
      // Multiplying by 17 repeats the digit, as d * 16 + d: 8 becomes 136, or 0x88, and 15 becomes
      // 255.
      value = d * 17;
    } else {
      const int hi = HexDigit(digits[2 * i]);
      const int lo = HexDigit(digits[2 * i + 1]);
      if (hi < 0 || lo < 0) {
        return false;
      }
      value = hi * 16 + lo;
    }
    bytes.at(i) = static_cast<std::uint8_t>(value);
  }
  // Assigned only after every digit has passed, so a bad digit late in the text leaves the
  // caller's colour alone.
  out = Color::FromColor32({bytes[0], bytes[1], bytes[2], bytes[3]});
  return true;
}

}  // namespace

Color32 Color::ToColor32() const {
  // Clamping comes before the narrowing cast, so 1.5 becomes 255 instead of wrapping. Halves round
  // to even: 0.5 scales to 127.5 and gives 128.
  const auto toByte = [](float c) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f)); };
  return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

Color Color::FromHex(std::string_view hex) {
  Color c = Clear();
  ParseHex(hex, c);
  return c;
}

bool Color::ParseHtmlString(std::string_view text, Color& out) {
  if (ParseHex(text, out)) {
    return true;
  }
  for (const NamedColor& named : NAMED_COLORS) {
    if (EqualsIgnoreCase(text, named.name)) {
      out = FromRgb24(named.rgb);
      return true;
    }
  }
  return false;
}

std::string Color::ToHex(bool includeAlpha) const {
  constexpr std::string_view DIGITS = "0123456789ABCDEF";
  const Color32 c = ToColor32();
  const std::array<std::uint8_t, 4> bytes{c.r, c.g, c.b, c.a};
  std::string out = "#";
  const std::size_t count = includeAlpha ? 4 : 3;
  for (std::size_t i = 0; i < count; ++i) {
    out += DIGITS[bytes.at(i) >> 4U];
    out += DIGITS[bytes.at(i) & 0xfU];
  }
  return out;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float maxC = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
  const float minC = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
  const float delta = maxC - minC;
  v = maxC;
  // Black has no largest channel to divide by, so its saturation is set to 0.
  s = maxC > 0.0f ? delta / maxC : 0.0f;
  // Greys have no hue; leaving here also avoids dividing by a zero delta below.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector = 0.0f;
  if (maxC == rgb.r) {
    // Hue is measured in sixths of the circle, with red at 0. When blue exceeds green the result
    // is negative and wraps: magenta gives -1, then 5, and a hue of 5/6.
    sector = (rgb.g - rgb.b) / delta;
    if (sector < 0.0f) {
      sector += 6.0f;
    }
  } else if (maxC == rgb.g) {
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  }
  h = sector / 6.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
  const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
  // Rounding in Repeat can yield exactly 1 for a tiny negative hue, making the sector 6. The cap
  // keeps it in the last case, where f is 1 and q equals p, giving the same colour as hue 0.
  const int i = Mathf::Min(Mathf::FloorToInt(sector), 5);
  const float f = sector - static_cast<float>(i);
  // p is the lowest channel, q falls across the sector and t rises. Hue 0.5 at full saturation and
  // value gives sector 3 with f = 0, p = 0 and q = 1, so case 3 returns cyan.
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

}  // namespace ml
