// moneylane (web): the browser game. The page (web/index.html) gives the
// canvas; the browser calls one frame per animation frame.
#include <emscripten/emscripten.h>

#include "app/web/WebApp.h"

int main() {
  // Outlives main: the browser keeps calling frames after it returns.
  static ml::WebApp app;
  emscripten_set_main_loop_arg([](void* self) { static_cast<ml::WebApp*>(self)->Frame(); }, &app, 0, 1);
  return 0;
}
