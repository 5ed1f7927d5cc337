#pragma once

namespace ml {

// Keeps the sound drivers' own complaints off the terminal while the game
// opens its device (hold one for the length of the open). On a machine without a sound card OpenAL Soft and ALSA
// print a dozen lines each; the game says in one line that it plays silent.
// A player who sets ALSOFT_LOGLEVEL asked for the drivers' messages and
// gets all of them.
class SoundDriverQuiet {
 public:
  SoundDriverQuiet();
  ~SoundDriverQuiet();
  SoundDriverQuiet(const SoundDriverQuiet&) = delete;
  SoundDriverQuiet& operator=(const SoundDriverQuiet&) = delete;

  // Whether the drivers' messages are muted (false when asked for them).
  bool Active() const { return active_; }

  // True when the environment asks for the drivers' messages.
  static bool DriverLogRequested(const char* alsoftLogLevel);

 private:
  bool active_ = false;
  bool setLogLevel_ = false;
  void* alsa_ = nullptr;  // libasound, held while its error printer is ours
};

}  // namespace ml
