/*
 * Checks ReadJsonFile on real files. Correct text must give the same value as parsing the string
 * directly, whatever its spacing, and faulty text must be refused with a position that fits the
 * file as written. Each case goes through Write, which replaces one file in a temporary directory
 * that lasts for one test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/assets/JsonFile.h"

namespace ml::test {
namespace {

namespace fs = std::filesystem;

class JsonFileTest : public ::testing::Test {
 protected:
  // The random number keeps test processes that run at the same time out of each other's
  // directory.
  JsonFileTest() : dir_(fs::temp_directory_path() / ("moneylane-jsonfile-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(dir_);
  }
  ~JsonFileTest() override {
    // With an error_code a failed delete is ignored; the other overload could throw, and an
    // exception leaving a destructor ends the process.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path Write(const std::string& text) {
    const fs::path file = dir_ / "file.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. Binary mode keeps line ends as given.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  fs::path dir_;
};

TEST_F(JsonFileTest, ReadsIndentedTextExactlyAsWritten) {
  // Blanks between tokens may vary, but those inside strings must survive, also after an escaped
  // quote or backslash.
  for (const char* text : {
           "{\n  \"name\": \"Tree 1\",\n  \"position\": [ -9.0 , 0 ,\t2e3 ],\r\n  \"on\" : true }",
           "{ \"quote \\\" inside\": \"a \\\\\", \"tab\\tand space \": [ \"  \", null, false ] }",
           "\n\n  [ ]  \n",
           "  42  ",
           "\"  text with   blanks  \"",
       }) {
    nlohmann::json read;
    std::string error;
    ASSERT_TRUE(ReadJsonFile(Write(text), read, error)) << text << ": " << error;
    EXPECT_EQ(read, nlohmann::json::parse(text)) << text;
  }
}

TEST_F(JsonFileTest, FaultyTextStaysFaultyAndIsLocatedInTheFileAsWritten) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Columns count from 1: in "[1 2]" the unexpected 2 is the fourth character. A misplaced string
  // is located at its closing quote, which is column 9 in the last case.
  for (const Case& c : {
           Case{"[1 2]", "line 1, column 4"},
           Case{"{\n  \"a\": tru e\n}", "line 2, column 11"},
           Case{"{\n  \"a\": 1,\n\n     \"b\" 2\n}", "line 4,"},
           Case{"{ \"open\": \"never closed   }", "line 1, column 28"},
           Case{"[ \"a\" \"b\" ]", "line 1, column 9"},
       }) {
    nlohmann::json read;
    std::string error;
    EXPECT_FALSE(ReadJsonFile(Write(c.text), read, error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.text << ": " << error;
  }
}

}  // namespace
}  // namespace ml::test
