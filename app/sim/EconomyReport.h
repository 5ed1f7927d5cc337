#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

namespace ml {

// Hands the simulator's lines to tools/economy-report (Python with
// matplotlib), which draws the charts and writes one self-contained HTML
// page. The script and the paths go to python3 as separate arguments, never
// through a shell. False after writing why to `err`.
bool WriteEconomyReport(const std::string& lines, const std::filesystem::path& report, std::ostream& err);

// Where the script is: tools/economy-report in the source tree.
std::filesystem::path EconomyReportScript();

}  // namespace ml
