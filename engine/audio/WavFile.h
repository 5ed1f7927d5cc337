#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ml {

// Mono 16-bit PCM in a RIFF/WAVE file.
struct WavData {
  int sampleRate = 0;
  std::vector<int16_t> samples;
};

// False (with `error`) when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string* error = nullptr);
// Reads what WriteWav writes; false (with `error`) for anything else.
bool ReadWav(const std::filesystem::path& path, WavData& out, std::string* error = nullptr);

// Root mean square of samples [begin, end), full scale 1.
double Rms(const std::vector<int16_t>& samples, size_t begin, size_t end);

}  // namespace ml
