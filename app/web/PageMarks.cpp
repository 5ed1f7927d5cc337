/*
 * Puts marks on the browser's performance timeline, copying the name because UTF8ToString needs a
 * terminating zero.
 */
#include "app/web/PageMarks.h"

#include <emscripten/emscripten.h>
#include <string>

namespace ml {

void PageMark(std::string_view name) {
  const std::string mark = "ml-" + std::string(name);
  EM_ASM({ performance.mark(UTF8ToString($0)); }, mark.c_str());
}

}  // namespace ml
