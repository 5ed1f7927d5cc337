/*
 * Connects the game to a browser page: page events become pointer events and pauses, and finished
 * writes are copied from the in-memory save folder to IndexedDB. MountSaves must come first, since
 * it creates the Module.mlSync object that the constructor, OnStorageWritten and PumpEvents read.
 * The constructor opens the WebGL2 context and listens to the page only if that worked. Handlers
 * share css_ and pixels_, set by FitCanvas, to turn positions into canvas pixels. Syncs run in
 * JavaScript on their own time, and PumpEvents collects their results.
 */
#include "engine/platform/web/WebPlatform.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace ml {
namespace {

// WebGL2 is GLES 3.0: the common engine's shader level for it.
constexpr int WEBGL2_SHADER_LEVEL = 35;
constexpr float CSS_DPI = 96.f;
constexpr int SYNC_TIMEOUT_MS = 10000;

// glGetString may return null, and building a std::string from null is undefined behaviour.
std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

double NowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

WebPlatform::WebPlatform() : WebPlatform(Options{}) {}

// CheckSavesRead runs before the game can write, so persistent_ is settled by the first
// OnStorageWritten. It sees a read error only once the load has ended, so construct this after
// SavesLoaded() is true.
WebPlatform::WebPlatform(Options options) : options_(std::move(options)) {
  touch_ = EM_ASM_INT({ return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0; }) != 0;
  CheckSavesRead();
  if (Open()) ListenToPage();
}

// The page's callbacks hold a raw pointer to this object, so they are unregistered (a null
// callback does that) before it goes away.
WebPlatform::~WebPlatform() {
  const char* canvas = options_.canvas.c_str();
  emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseleave_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebPlatform::Open() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  // An opaque canvas keeps the page from showing through wherever a frame leaves alpha below one.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.antialias = EM_FALSE;
  // The renderer keeps to core WebGL2: turning on every extension the browser
  // offers (the default) costs a round trip each at start-up.
  attrs.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attrs);
  // Failure comes back as zero or a negative code. It is stored as 0 because IsOpen and the
  // destructor only compare with zero.
  if (context_ <= 0) {
    context_ = 0;
    error_ = "this browser gives no WebGL2 context";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  FitCanvas();
  return true;
}

// The lambdas capture nothing, so they convert to plain C callbacks, and the object travels as the
// user data pointer.
void WebPlatform::ListenToPage() {
  const char* canvas = options_.canvas.c_str();
  // On the canvas, not the window: the window's touch listeners are passive
  // and could not stop the page from scrolling.
  auto touch = [](int type, const EmscriptenTouchEvent* e, void* self) -> EM_BOOL {
    static_cast<WebPlatform*>(self)->OnTouch(type, *e);
    // Returning true prevents the browser's default action: no scrolling, and no emulated mouse
    // events that would report the same tap again through OnMouse.
    return EM_TRUE;
  };
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, touch);
  auto mouse = [](int type, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
    static_cast<WebPlatform*>(self)->OnMouse(type, *e);
    return EM_TRUE;
  };
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_mouseleave_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                 [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
                                   static_cast<WebPlatform*>(self)->resized_ = true;
                                   return EM_FALSE;
                                 });
  emscripten_set_visibilitychange_callback(this, EM_FALSE,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
                                             static_cast<WebPlatform*>(self)->OnHidden(e->hidden);
                                             return EM_FALSE;
                                           });
}

// Sizes the backing store to the CSS size times the pixel ratio: 360 x 640 at 2.625 gives 945 x
// 1680. Setting the size also clears the canvas.
void WebPlatform::FitCanvas() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(options_.canvas.c_str(), &w, &h);
  // A canvas that is not laid out measures 0. The floor of 1 keeps the divisions by css_ in
  // ToPixels and MeasureSafeArea valid.
  css_ = {static_cast<float>(std::max(w, 1.0)), static_cast<float>(std::max(h, 1.0))};
  const double ratio = emscripten_get_device_pixel_ratio();
  const int pw = std::max(1, static_cast<int>(std::lround(css_.x * ratio)));
  const int ph = std::max(1, static_cast<int>(std::lround(css_.y * ratio)));
  emscripten_set_canvas_element_size(options_.canvas.c_str(), pw, ph);
  pixels_ = {static_cast<float>(pw), static_cast<float>(ph)};
  resized_ = false;
  // Comes last because it scales by the new pixels_ and css_.
  MeasureSafeArea();
}

void WebPlatform::MeasureSafeArea() {
  // Insets of the screen less the canvas' own margin to that edge, in CSS
  // pixels: top, right, bottom, left.
  double inset[4] = {0, 0, 0, 0};
  // HEAPF64 is indexed in doubles, hence the byte address shifted right by 3. If either element is
  // missing the insets stay 0 and the whole canvas counts as safe. A top padding of 47 with the
  // canvas starting 20 below the window's top leaves an inset of 27.
  EM_ASM(
      {
        const probe = document.getElementById('safe-area');
        const canvas = document.querySelector(UTF8ToString($0));
        if (!probe || !canvas) return;
        const style = getComputedStyle(probe);
        const box = canvas.getBoundingClientRect();
        // No bare commas here: the preprocessor would split the macro's argument.
        const out = ($1 >> 3);
        HEAPF64[out] = Math.max(0, parseFloat(style.paddingTop) - box.top);
        HEAPF64[out + 1] = Math.max(0, parseFloat(style.paddingRight) - (innerWidth - box.right));
        HEAPF64[out + 2] = Math.max(0, parseFloat(style.paddingBottom) - (innerHeight - box.bottom));
        HEAPF64[out + 3] = Math.max(0, parseFloat(style.paddingLeft) - box.left);
      },
      options_.canvas.c_str(), inset);
  const float sx = pixels_.x / css_.x, sy = pixels_.y / css_.y;
  const float top = static_cast<float>(inset[0]) * sy, right = static_cast<float>(inset[1]) * sx;
  const float bottom = static_cast<float>(inset[2]) * sy, left = static_cast<float>(inset[3]) * sx;
  // The rectangle starts at its lower left corner, with y counted upwards as in ToPixels. For 800
  // x 1600 pixels with 54 off the top and 40 off the bottom, y is 40 and the height 1506.
  safeArea_ = {left, bottom, std::max(1.f, pixels_.x - left - right), std::max(1.f, pixels_.y - top - bottom)};
}

void WebPlatform::PumpEvents() {
  // Resizes are applied between frames, so a frame draws at one size.
  if (resized_ && context_) FitCanvas();
  ReadStorageSyncs();
}

float WebPlatform::Dpi() const { return CSS_DPI * static_cast<float>(emscripten_get_device_pixel_ratio()); }

// CSS y runs down and the result's y runs up; the half aims at the middle of the CSS pixel. With a
// height of 640 and a scale of 2, cssY 0 becomes 1279 and cssY 639 becomes 1.
Vec2 WebPlatform::ToPixels(long cssX, long cssY) const {
  const float sx = pixels_.x / css_.x, sy = pixels_.y / css_.y;
  return {(static_cast<float>(cssX) + 0.5f) * sx, (css_.y - static_cast<float>(cssY) - 0.5f) * sy};
}

void WebPlatform::OnTouch(int eventType, const EmscriptenTouchEvent& e) {
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    // The event also lists fingers that did not change, and those must not produce pointer events.
    if (!t.isChanged) continue;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART && !finger_) finger_ = t.identifier;
    const bool first = finger_ && *finger_ == t.identifier;
    const bool ended = eventType == EMSCRIPTEN_EVENT_TOUCHEND || eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    // Released only after `first` was worked out, so the closing Up or Cancel still goes out as
    // PRIMARY. A second finger still down is not promoted; the next touch to start becomes the
    // primary one.
    if (ended && first) finger_.reset();
    const PointerEventType type = eventType == EMSCRIPTEN_EVENT_TOUCHSTART    ? PointerEventType::Down
                                  : eventType == EMSCRIPTEN_EVENT_TOUCHEND    ? PointerEventType::Up
                                  : eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL ? PointerEventType::Cancel
                                                                              : PointerEventType::Move;
    PushPointer(type, ToPixels(t.targetX, t.targetY), first ? PointerEvent::PRIMARY : 1);
  }
}

void WebPlatform::OnMouse(int eventType, const EmscriptenMouseEvent& e) {
  const Vec2 at = ToPixels(e.targetX, e.targetY);
  switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e.button != 0) return;
      held_ = true;
      PushPointer(PointerEventType::Down, at, PointerEvent::PRIMARY);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // A release counts only if the press began on the canvas, so a drag that enters from
      // elsewhere gives no stray Up.
      if (e.button != 0 || !held_) return;
      held_ = false;
      PushPointer(PointerEventType::Up, at, PointerEvent::PRIMARY);
      break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      // The release would happen outside the canvas, unseen.
      if (!held_) return;
      held_ = false;
      PushPointer(PointerEventType::Cancel, at, PointerEvent::PRIMARY);
      break;
    default: PushPointer(PointerEventType::Move, at, PointerEvent::PRIMARY); break;
  }
}

void WebPlatform::OnHidden(bool hidden) {
  // The visibility event has no position, so the cancel uses the last primary one. It is pushed
  // before the pause callback runs.
  if (hidden && (held_ || finger_)) PushPointer(PointerEventType::Cancel, lastPointer_, PointerEvent::PRIMARY);
  if (hidden) {
    held_ = false;
    finger_.reset();
  }
  if (onPause_) onPause_(hidden);
}

// Events are stamped with the time they are handled. Only the primary pointer updates
// lastPointer_, which OnHidden relies on.
void WebPlatform::PushPointer(PointerEventType type, Vec2 position, int pointer) {
  if (pointer == PointerEvent::PRIMARY) lastPointer_ = position;
  PushDevicePointer({type, position, NowSeconds(), pointer});
}

DeviceInfo WebPlatform::Device() const {
  DeviceInfo d;
  d.processorCount = std::max(1, EM_ASM_INT({ return navigator.hardwareConcurrency || 1; }));
  // Browsers tell memory only roughly (deviceMemory, in GB) and not everywhere.
  d.systemMemoryMB = EM_ASM_INT({ return Math.round((navigator.deviceMemory || 4) * 1024); });
  // An estimate from system memory: 8 GB reported gives the cap of 4096, and no report (taken as 4
  // GB) gives 2048.
  d.graphicsMemoryMB = std::min(d.systemMemoryMB / 2, 4096);
  // The GL strings can be asked for only with a context; without one these fields keep their
  // defaults.
  if (context_) {
    d.graphicsDeviceName = GlString(GL_RENDERER);
    d.graphicsDeviceVendor = GlString(GL_VENDOR);
    d.graphicsShaderLevel = WEBGL2_SHADER_LEVEL;
  }
  d.operatingSystem = "Web";
  d.deviceModel = touch_ ? "Web mobile" : "Web desktop";
  return d;
}

void WebPlatform::OnStorageWritten() {
  // Counted even when nothing will be synced, so StorageWrites then stays ahead of
  // DurableStorageWrites.
  ++writes_;
  // What IndexedDB held could not be read: writing this folder back would
  // replace the player's progress with the empty start of this visit.
  if (!persistent_) return;
  // One IndexedDB write at a time; writes made during one are carried by
  // the next, which starts when it ends. Each sync tells the writes it
  // carries (syncfs writes the whole folder, so every write before it). A
  // transaction IndexedDB aborts (a full disk) never calls back: after a
  // while the sync counts as failed and the next one may start.
  EM_ASM(
      {
        const sync = Module.mlSync;
        sync.wanted = $0;
        if (sync.running) return;
        function finish(id, error, carried) {
          // A sync that timed out may still answer while a newer one runs. Without this test it
          // would stop the newer one's watchdog and let two syncs overlap.
          if (id != sync.id) return;
          clearTimeout(sync.watchdog);
          sync.running = false;
          if (error) {
            sync.errors.push(error);
          } else {
            sync.done = Math.max(sync.done, carried);
          }
          // Write 1 starts a sync carrying 1; writes 2 and 3 only raise `wanted` to 3. When the
          // first sync ends, 3 > 1 starts one more that carries both. After a failure with nothing
          // newer, the next write starts the next sync.
          if (sync.wanted > carried) run();
        }
        function run() {
          sync.running = true;
          const id = ++sync.id;
          // Fixed at the start, because writes made while the sync runs may not be part of it.
          const carried = sync.wanted;
          sync.watchdog = setTimeout(
              function() { finish(id, 'IndexedDB did not answer', carried); }, $1);
          // False means from memory to IndexedDB; MountSaves passes true for the other direction.
          FS.syncfs(
              false, function(err) { finish(id, err ? String(err && err.message ? err.message : err) : "", carried); });
        }
        run();
      },
      static_cast<double>(writes_), SYNC_TIMEOUT_MS);
}

void WebPlatform::ReadStorageSyncs() {
  durableWrites_ = static_cast<uint64_t>(EM_ASM_DOUBLE({ return Module.mlSync.done; }));
  for (;;) {
    // Measures the oldest error first so the string can be sized; -1 means the queue is empty and
    // ends the loop.
    const int length = EM_ASM_INT({
      const e = Module.mlSync.errors[0];
      return typeof e == 'string' ? lengthBytesUTF8(e) : -1;
    });
    if (length < 0) return;
    std::string error(static_cast<size_t>(length), '\0');
    // shift() removes the error, so each is reported once. The extra byte is the terminator, which
    // lands on the string's own.
    EM_ASM({ stringToUTF8(Module.mlSync.errors.shift(), $0, $1); }, error.data(), length + 1);
    ReportStorageFailure("saving to IndexedDB failed: " + error);
  }
}

void WebPlatform::MountSaves(const std::filesystem::path& dir) {
  EM_ASM(
      {
        const dir = UTF8ToString($0);
        // In parentheses: a bare comma would split the macro's argument.
        Module.mlSync = ({id : 0, wanted : 0, done : 0, running : false, errors : [], loaded : false, readError : ""});
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
        FS.syncfs(
            true, function(err) {
              // Kept for CheckSavesRead, which turns it into a storage failure and stops later
              // syncs.
              if (err) Module.mlSync.readError = String(err && err.message ? err.message : err);
              // Set after a failed read too, so a game waiting on SavesLoaded() can still start.
              Module.mlSync.loaded = true;
            });
      },
      dir.c_str());
}

bool WebPlatform::SavesLoaded() {
  // Also false before MountSaves, when mlSync does not exist yet.
  return EM_ASM_INT({ return Module.mlSync && Module.mlSync.loaded ? 1 : 0; }) != 0;
}

void WebPlatform::CheckSavesRead() {
  const int length = EM_ASM_INT({ return lengthBytesUTF8(Module.mlSync.readError); });
  if (length == 0) return;
  std::string error(static_cast<size_t>(length), '\0');
  EM_ASM({ stringToUTF8(Module.mlSync.readError, $0, $1); }, error.data(), length + 1);
  persistent_ = false;
  ReportStorageFailure("reading saves from IndexedDB failed: " + error + "; this visit's progress is not kept");
}

void WebPlatform::Vibrate(HapticType type) {
  // Milliseconds, alternating vibration and pause: success buzzes 15, rests 60, buzzes 15.
  int light[] = {10}, medium[] = {20}, heavy[] = {40}, success[] = {15, 60, 15}, failure[] = {40, 50, 40, 50, 40};
  switch (type) {
    case HapticType::LightImpact:
    case HapticType::Selection: emscripten_vibrate_pattern(light, 1); break;
    case HapticType::MediumImpact: emscripten_vibrate_pattern(medium, 1); break;
    case HapticType::HeavyImpact: emscripten_vibrate_pattern(heavy, 1); break;
    case HapticType::Success: emscripten_vibrate_pattern(success, 3); break;
    case HapticType::Failure: emscripten_vibrate_pattern(failure, 5); break;
  }
}

void WebPlatform::Log(LogLevel level, std::string_view message) {
  const int flags = EM_LOG_CONSOLE | (level == LogLevel::Error     ? EM_LOG_ERROR
                                      : level == LogLevel::Warning ? EM_LOG_WARN
                                                                   : 0);
  // A string_view need not end in a null, so it is copied for the C call. Passing it through "%s"
  // keeps percent signs in the message from being read as formats.
  const std::string text(message);
  emscripten_log(flags, "%s", text.c_str());
}

void* WebPlatform::GetProcAddress(const char* name) { return emscripten_webgl_get_proc_address(name); }

}  // namespace ml
