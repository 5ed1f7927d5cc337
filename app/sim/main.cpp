// moneylane-sim: plays levels headless with the built-in bot. See
// SimOptions.h for the command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"

int main(int argc, char** argv) {
  ml::SimOptions options;
  std::string error;
  if (!ml::SimOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, &error)) {
    std::fprintf(stderr, "moneylane-sim: %s\n%s", error.c_str(), ml::SimOptions::USAGE);
    return 2;
  }
  if (options.help) {
    std::printf("%s", ml::SimOptions::USAGE);
    return 0;
  }
  std::ios::sync_with_stdio(false);
  ml::SimRunner runner(std::move(options), std::cout, std::cerr);
  return runner.Run();
}
