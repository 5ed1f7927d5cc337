#include "engine/assets/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/platform/BoundedJson.h"

namespace ml {
namespace {

using nlohmann::json;

// Runs the parser again only to learn where and why it failed.
class ErrorFinder final : public nlohmann::json_sax<json> {
 public:
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    message = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    if (auto close = message.find("] "); message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      message.erase(0, close + 2);
    return false;
  }
};

// What the blank remover needs to know of a character.
enum CharClass : unsigned char { PLAIN, BLANK, STRUCTURAL, QUOTE, ESCAPE };

struct CharClasses {
  CharClass of[256] = {};
  constexpr CharClasses() {
    for (unsigned char c : {' ', '\t', '\n', '\r'}) of[c] = BLANK;
    for (unsigned char c : {'{', '}', '[', ']', ',', ':'}) of[c] = STRUCTURAL;
    of[static_cast<unsigned char>('"')] = QUOTE;
    of[static_cast<unsigned char>('\\')] = ESCAPE;
  }
  CharClass operator[](char c) const { return of[static_cast<unsigned char>(c)]; }
};
constexpr CharClasses CLASSES;

// Content files are indented; the parser's cost is per character, and
// most of them are blanks. Only blanks next to a structural character go,
// so every token stays as it was and a faulty text stays faulty. Strings
// are copied as they are.
std::string WithoutBlanks(std::string_view text) {
  std::string out(text.size(), '\0');
  char* to = out.data();
  const char* from = text.data();
  const char* const last = from + text.size();
  while (from < last) {
    const CharClass k = CLASSES[*from];
    if (k == BLANK) {
      const char* next = from + 1;
      while (next < last && CLASSES[*next] == BLANK) ++next;
      if (to != out.data() && next < last && CLASSES[to[-1]] != STRUCTURAL && CLASSES[*next] != STRUCTURAL) *to++ = ' ';
      from = next;
      continue;
    }
    *to++ = *from++;
    if (k != QUOTE) continue;
    while (from < last && CLASSES[*from] != QUOTE) {
      if (CLASSES[*from] == ESCAPE && from + 1 < last) *to++ = *from++;
      *to++ = *from++;
    }
    if (from < last) *to++ = *from++;
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

// The whole file in one read when its size is known.
std::string ReadAll(std::ifstream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || !in) {
    in.clear();
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string s(static_cast<size_t>(size), '\0');
  in.read(s.data(), size);
  s.resize(static_cast<size_t>(in.gcount()));
  return s;
}

}  // namespace

bool ReadJsonFile(const std::filesystem::path& file, json& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "file not found";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  const std::string s = ReadAll(in);
  if (JsonNestsDeeperThan(s)) {
    error = TooDeepMessage();
    return false;
  }
  out = json::parse(WithoutBlanks(s), nullptr, /*allow_exceptions=*/false);
  if (!out.is_discarded()) return true;
  // Lines and columns of the file as written.
  ErrorFinder finder;
  json::sax_parse(s, &finder, nlohmann::json::input_format_t::json, /*strict=*/true);
  error = finder.message.empty() ? "not valid JSON" : finder.message;
  return false;
}

}  // namespace ml
