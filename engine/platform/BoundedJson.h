#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace ml {

// Copying, comparing, printing and walking a JSON value recurse once per
// level, and so does reading an object tree, so a hostile file nested tens
// of thousands deep overflows the stack. Every JSON file the engine reads
// is checked here before anything is built from it. The shipped content
// nests 14 levels at most; an object tree costs two per generation.
constexpr size_t MAX_JSON_DEPTH = 128;

// True when an array or object in `text` opens more than `limit` levels
// deep. Strings are skipped, so brackets inside them do not count.
bool JsonNestsDeeperThan(std::string_view text, size_t limit = MAX_JSON_DEPTH);

// Parses without throwing; false with `error` set when the text is nested
// too deep or is not JSON ("not valid JSON"; callers that want the
// parser's position find it themselves).
bool ParseBoundedJson(std::string_view text, nlohmann::json& out, std::string& error);
bool ParseBoundedJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// The error of a text refused for its depth.
std::string TooDeepMessage(size_t limit = MAX_JSON_DEPTH);

}  // namespace ml
