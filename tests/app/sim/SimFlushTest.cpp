#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>

#include "app/sim/SimRunner.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

// Holds what is written until the stream is flushed, as a pipe's buffer
// does; `delivered` is what a reader (or a killed run's log) would have.
class HoldingBuffer final : public std::streambuf {
 public:
  std::string pending;
  std::string delivered;

 protected:
  int overflow(int c) override {
    if (c != traits_type::eof()) pending += static_cast<char>(c);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    delivered += pending;
    pending.clear();
    return 0;
  }
};

// A run killed after a level ends still has that level's line: every line
// leaves the stream as it is written.
TEST(SimFlush, EachLineIsFlushedAsItIsWritten) {
  const fs::path data = fs::temp_directory_path() / ("moneylane-sim-flush-" + std::to_string(std::random_device{}()));
  for (bool trace : {false, true}) {
    HoldingBuffer outBuffer, errBuffer;
    std::ostream out(&outBuffer), err(&errBuffer);
    SimOptions options;
    options.dataDir = data;
    options.seed = 3;
    options.trace = trace;
    SimRunner runner(std::move(options), out, err);
    ASSERT_TRUE(runner.Boot()) << errBuffer.pending << errBuffer.delivered;
    ASSERT_TRUE(runner.PlayLevels(2));
    EXPECT_EQ(outBuffer.pending, "") << "trace " << trace;
    ASSERT_FALSE(outBuffer.delivered.empty());
    EXPECT_EQ(outBuffer.delivered.back(), '\n');
    if (!trace) {
      EXPECT_EQ(std::count(outBuffer.delivered.begin(), outBuffer.delivered.end(), '\n'), 2);
    }
    runner.Shutdown();
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}

}  // namespace
}  // namespace ml
