#pragma once
#include <string>
#include <string_view>

namespace ml {

// The <color=…> markup of log lines as a terminal shows it: ANSI colours
// when the line goes to a terminal, the bare text when it goes to a file or
// a pipe. Unknown tags stay as written, as labels keep them.
namespace TerminalMarkup {

std::string Render(std::string_view text, bool colours);

}  // namespace TerminalMarkup
}  // namespace ml
