// moneylane: the desktop game. See DesktopOptions.h for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/moneylane/DesktopApp.h"

int main(int argc, char** argv) {
  ml::DesktopOptions options;
  std::string error;
  // Starts at argv + 1 because argv[0] is the program name.
  if (!ml::DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, &error)) {
    std::fprintf(stderr, "moneylane: %s\n%s", error.c_str(), ml::DesktopOptions::USAGE);
    // Exit code 2 marks a bad command line, with the usage on stderr; asked-for help goes to
    // stdout with 0.
    return 2;
  }
  if (options.help) {
    std::printf("%s", ml::DesktopOptions::USAGE);
    return 0;
  }
  ml::DesktopApp app(std::move(options));
  return app.Run();
}
