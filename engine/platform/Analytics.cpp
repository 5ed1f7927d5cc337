/*
 * Writes level reports as JSON lines and chooses the sink that receives them. Each report is built
 * as an ordered object, then Append stamps it, echoes it and adds it to the file. An installed
 * sink takes precedence over the lazily made default.
 */
#include "engine/platform/Analytics.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Platform.h"

namespace ml {
namespace {

AnalyticsSink* g_installed = nullptr;

}  // namespace

void AnalyticsSink::GameFinished(bool completed, float score, std::string_view levelText) {
  // The default-constructed value is JSON null, which fails the is_object test, so no "properties"
  // key is written.
  GameFinished(completed, score, levelText, Properties());
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, Echo echo)
    : file_(std::move(file)), echo_(std::move(echo)) {}

void JsonLinesAnalyticsSink::GameStarted(std::string_view levelText) {
  Properties line = Properties::object();
  line["event"] = "game_started";
  line["level"] = std::string(levelText);
  Append(std::move(line));
}

void JsonLinesAnalyticsSink::GameFinished(bool completed, float score, std::string_view levelText,
                                          const Properties& extra) {
  Properties line = Properties::object();
  line["event"] = "game_finished";
  line["completed"] = completed;
  line["score"] = score;
  line["level"] = std::string(levelText);
  if (extra.is_object() && !extra.empty()) line["properties"] = extra;
  Append(std::move(line));
}

void JsonLinesAnalyticsSink::Append(Properties line) {
  Platform* platform = Platform::CurrentOrNull();
  line["utc"] = platform ? platform->UtcNowSeconds() : 0;
  std::error_code ec;
  // The error code is ignored; if the folder is missing, the stream check below reports it.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  const std::string text = line.dump();
  if (echo_) echo_(text);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << text << '\n';
  // Flushed before the check, so that a failed write of buffered text is noticed too.
  out.flush();
  if (!out) {
    const std::string message = "Analytics: could not append to " + file_.string();
    if (platform) {
      platform->Log(LogLevel::Error, message);
    } else {
      std::fprintf(stderr, "%s\n", message.c_str());
    }
    return;
  }
  if (platform) platform->OnStorageWritten();
}

AnalyticsSink& Analytics::Sink() {
  if (g_installed) return *g_installed;
  static std::unique_ptr<JsonLinesAnalyticsSink> fallback;
  const std::filesystem::path file =
      Platform::Current().DataDir() / std::string(JsonLinesAnalyticsSink::DEFAULT_FILE_NAME);
  // Rebuilt when the data folder changes, which ends the life of the earlier default sink; callers
  // should not hold on to the reference.
  if (!fallback || fallback->File() != file) fallback = std::make_unique<JsonLinesAnalyticsSink>(file);
  return *fallback;
}

void Analytics::SetSink(AnalyticsSink* sink) { g_installed = sink; }

}  // namespace ml
