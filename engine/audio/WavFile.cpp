/*
 * Turns 16-bit mono samples into a WAVE file and back, and measures their level. The writer builds
 * a fixed 44-byte header followed by the samples, and the reader expects each field at the offset
 * where that header puts it. Writing and reading report failure by returning false, with a message
 * if the caller passed a string for one.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace ml {

namespace {

// Low byte first, whatever the host's byte order: 44100 (0xAC44) goes out as 44 AC 00 00.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
// The top byte is made unsigned before its shift, because 0x80 or more shifted by 24 does not fit
// in an int.
uint32_t Get32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string* error) {
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string h = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 100 samples are 200 data bytes, so 236 is
  // stored.
  Put32(h, 36 + bytes);
  h += "WAVEfmt ";
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, 1);  // mono
  Put32(h, static_cast<uint32_t>(sampleRate));
  Put32(h, static_cast<uint32_t>(sampleRate) * 2);
  Put16(h, 2);
  Put16(h, 16);
  h += "data";
  Put32(h, bytes);
  std::string body;
  body.reserve(bytes);
  for (int16_t s : samples) Put16(body, static_cast<uint16_t>(s));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Fail(error, "cannot open " + path.string() + " for writing");
  out.write(h.data(), static_cast<std::streamsize>(h.size()));
  out.write(body.data(), static_cast<std::streamsize>(body.size()));
  out.close();
  // Checked after the close, since buffered bytes may reach the disk only then.
  if (!out) return Fail(error, "cannot write " + path.string());
  return true;
}

bool ReadWav(const std::filesystem::path& path, WavData& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open " + path.string());
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size test comes first, so every fixed offset read below lies inside the data.
  if (d.size() < 44 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVEfmt ", 8) != 0)
    return Fail(error, path.string() + ": not a WAVE file");
  if (Get16(&d[20]) != 1 || Get16(&d[22]) != 1 || Get16(&d[34]) != 16)
    return Fail(error, path.string() + ": not mono 16-bit PCM");
  if (std::memcmp(&d[36], "data", 4) != 0) return Fail(error, path.string() + ": no data chunk where expected");
  // A declared size beyond the end of the file is cut to what is there, and the halving below
  // drops an odd last byte.
  const size_t bytes = std::min<size_t>(Get32(&d[40]), d.size() - 44);
  out.sampleRate = static_cast<int>(Get32(&d[24]));
  out.samples.resize(bytes / 2);
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(Get16(&d[44 + 2 * i]));
  return true;
}

double Rms(const std::vector<int16_t>& samples, size_t begin, size_t end) {
  end = std::min(end, samples.size());
  // An empty range counts as silence and never reaches the division by its length.
  if (begin >= end) return 0;
  double sum = 0;
  for (size_t i = begin; i < end; ++i) {
    const double s = samples[i] / 32768.0;
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(end - begin));
}

}  // namespace ml
