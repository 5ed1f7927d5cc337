#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace ml {

// Reads and parses a JSON file without throwing; on failure `error` says
// why ("file not found", "parse error at line 3, column 7: ...").
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace ml
