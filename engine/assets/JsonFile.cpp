#include "engine/assets/JsonFile.h"

#include <fstream>
#include <sstream>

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
  std::ostringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  out = json::parse(s, nullptr, /*allow_exceptions=*/false);
  if (!out.is_discarded()) return true;
  ErrorFinder finder;
  json::sax_parse(s, &finder, nlohmann::json::input_format_t::json, /*strict=*/true);
  error = finder.message.empty() ? "not valid JSON" : finder.message;
  return false;
}

}  // namespace ml
