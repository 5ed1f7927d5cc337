#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ml {

// Mono 16-bit PCM, ready for any backend.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  bool loop = false;  // the content's wish; a source may still play it once
  std::vector<int16_t> samples;

  float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

}  // namespace ml
