#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace ml {

// Where the publisher's level reports go.
class AnalyticsSink {
 public:
  using Properties = nlohmann::ordered_json;

  virtual ~AnalyticsSink() = default;
  virtual void GameStarted(std::string_view levelText) = 0;
  // `extra`: an optional object of further properties (null when none).
  virtual void GameFinished(bool completed, float score, std::string_view levelText, const Properties& extra) = 0;
  // With no further properties; an overload, as a JSON default argument
  // would need the whole JSON header here.
  void GameFinished(bool completed, float score, std::string_view levelText);
};

// The default sink: one JSON line per report appended to a file
// ("analytics.jsonl" in the data folder), stamped with the UTC time, and
// handed to `echo` too when given (the browser's console).
class JsonLinesAnalyticsSink final : public AnalyticsSink {
 public:
  static constexpr std::string_view DEFAULT_FILE_NAME = "analytics.jsonl";
  using Echo = std::function<void(std::string_view line)>;
  explicit JsonLinesAnalyticsSink(std::filesystem::path file, Echo echo = {});

  void GameStarted(std::string_view levelText) override;
  void GameFinished(bool completed, float score, std::string_view levelText, const Properties& extra) override;
  using AnalyticsSink::GameFinished;

  const std::filesystem::path& File() const { return file_; }

 private:
  void Append(Properties line);
  std::filesystem::path file_;
  Echo echo_;
};

// The sink in use: a JSON-lines sink in the current platform's data folder
// unless another one was installed.
class Analytics {
 public:
  static AnalyticsSink& Sink();
  // Installs a sink (not owned); null returns to the default one.
  static void SetSink(AnalyticsSink* sink);
};

}  // namespace ml
