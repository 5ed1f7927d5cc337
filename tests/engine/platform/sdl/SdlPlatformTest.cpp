/*
 * Drives the platform through SDL's event queue and checks what arrives as pointer frames and
 * typed input. The fixture opens a hidden window, drops its start-up events and offers helpers
 * that push mouse and finger events. Pushed events show only once the next input frame begins, so
 * a test pushes first and reads after. The choice of video drivers is checked without a window,
 * and a build without SDL keeps a single skipped test.
 */
#include <gtest/gtest.h>

#ifdef MONEYLANE_HAVE_SDL
#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "tests/engine/platform/sdl/HiddenWindow.h"

namespace ml {
namespace {

// The sides differ, so that a swap of width and height would show in the expected positions.
constexpr int W = 120, H = 200;

// A hidden window fed through SDL's own event queue, as the window system
// would feed it.
class SdlPlatformInput : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = test::OpenHiddenWindow(W, H, "ml_sdl_input_test");
    if (!platform->IsOpen()) GTEST_SKIP() << "no display or GL: " << platform->Error();
    // The expected positions assume one pixel per window unit.
    if (platform->ScreenSize() != Vec2{W, H}) GTEST_SKIP() << "a high-density display scales the window";
    // Pumping first brings waiting system events into SDL's queue, where the flush can remove
    // them. Left in, a focus change could cancel a press in the middle of a test.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }

  // Takes y down from the top, as SDL does. The last parameter tells a real mouse from
  // SDL_TOUCH_MOUSEID, which marks the mouse events SDL makes out of touches.
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(platform->Window());
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // Here x and y are fractions of the window from 0 to 1, again with y down from the top.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // Each call begins a new input frame, so a test that wants a second look at the same frame reads
  // platform->Pointer() instead.
  const PointerFrame& Frame() {
    platform->BeginFrameInput();
    return platform->Pointer();
  }

  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformInput, TheLeftButtonIsTheFingerInPixelsFromTheBottomLeft) {
  // If the right button counted, the left press would start a second press and the next frame
  // would be Began instead of Ended.
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 50, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 50);
  Mouse(SDL_MOUSEBUTTONUP, 20, 60);
  const PointerFrame& down = Frame();
  EXPECT_EQ(down.phase, PointerPhase::Began);
  // A mouse position names a whole pixel and is moved to its centre: x is 10 + 0.5, and y is 200 -
  // 50 - 0.5 = 149.5.
  EXPECT_EQ(down.position, (Vec2{10.5f, 149.5f}));
  const PointerFrame& up = Frame();
  EXPECT_EQ(up.phase, PointerPhase::Ended) << "a release in the same gap comes the frame after";
  EXPECT_EQ(up.position, (Vec2{20.5f, 139.5f}));
}

TEST_F(SdlPlatformInput, TheFirstFingerIsTheFingerAndSdlsMouseCopiesOfTouchesAreIgnored) {
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(Frame().phase, PointerPhase::Began);
  // Finger positions are already continuous and get no half pixel: 0.25 * 120 = 30, and (1 - 0.25)
  // * 200 = 150.
  EXPECT_EQ(platform->Pointer().position, (Vec2{30, 150}));

  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Mouse(SDL_MOUSEBUTTONUP, 30, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(Frame().phase, PointerPhase::Stationary) << "a second finger and the mouse copies change nothing";

  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
  EXPECT_EQ(Frame().phase, PointerPhase::Moved);
  EXPECT_EQ(platform->Pointer().position, (Vec2{60, 150}));
  Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  EXPECT_EQ(Frame().phase, PointerPhase::Ended);
}

TEST_F(SdlPlatformInput, LosingFocusCancelsAHeldPress) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 50);
  // Hands out the press first, so that the focus loss meets a press already held.
  Frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(platform->Window());
  SDL_PushEvent(&e);
  EXPECT_EQ(Frame().phase, PointerPhase::Canceled);
  Mouse(SDL_MOUSEBUTTONUP, 10, 50);
  EXPECT_EQ(Frame().phase, PointerPhase::None) << "the late release is no second end";
}

// Typed characters come as text, the editing keys as keys; others are not
// a text field's business.
TEST_F(SdlPlatformInput, TypedTextAndEditingKeysReachTheFrameInOrder) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Two digits and a two-byte UTF-8 character in one event must come out as one entry.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "25\xC3\xA9");
  SDL_PushEvent(&text);
  // With the text these are five events but four entries: the letter key is dropped, since letters
  // arrive as text and would otherwise count twice.
  for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_a, SDLK_RETURN, SDLK_ESCAPE}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  platform->BeginFrameInput();
  using K = TypedInput::Kind;
  const std::vector<TypedInput>& typed = platform->Typed();
  ASSERT_EQ(typed.size(), 4u);
  EXPECT_EQ(typed[0].kind, K::Text);
  EXPECT_EQ(typed[0].text, "25\xC3\xA9");
  EXPECT_EQ(typed[1].kind, K::Backspace);
  EXPECT_EQ(typed[2].kind, K::Enter);
  EXPECT_EQ(typed[3].kind, K::Escape);
  platform->BeginFrameInput();
  EXPECT_TRUE(platform->Typed().empty()) << "each frame hands out its own";
}

TEST_F(SdlPlatformInput, WithTheDevicePointerOffOnlyPushedEventsCount) {
  platform->SetDevicePointerEnabled(false);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 50);
  EXPECT_EQ(Frame().phase, PointerPhase::None);
  // Direct pushes skip the conversion from window units, so the position comes out as given, in
  // pixels from the bottom left.
  platform->Pointers().Push({PointerEventType::Down, {60, 100}});
  EXPECT_EQ(Frame().phase, PointerPhase::Began);
  EXPECT_EQ(platform->Pointer().position, (Vec2{60, 100}));
}

// Wayland is left out only where it cannot connect; the player's own
// choice of driver always stands.
TEST(SdlPlatformVideoDrivers, LeavesOutWaylandOnlyWhereItCannotConnect) {
  struct Case {
    const char *chosen, *runtimeDir, *wayland;
    // Expects a null result, that is, no driver list from VideoDrivers.
    bool ownOrder;
  };
  // Empty strings count as unset. A socket given as an absolute path needs no runtime folder,
  // while a bare name without one cannot be found.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false},       {"", "", "", false},
      {nullptr, nullptr, "wayland-0", false},  // a name is looked up in the runtime folder
      {nullptr, nullptr, "/tmp/wl-sock", true}, {nullptr, "/run/user/1000", nullptr, true},
      {"x11", nullptr, nullptr, true},          {"wayland", nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    const char* drivers = SdlPlatform::VideoDrivers(c.chosen, c.runtimeDir, c.wayland);
    EXPECT_EQ(drivers == nullptr, c.ownOrder)
        << (c.chosen ? c.chosen : "-") << " " << (c.runtimeDir ? c.runtimeDir : "-") << " "
        << (c.wayland ? c.wayland : "-");
    if (drivers) {
      EXPECT_EQ(std::string(drivers).find("wayland"), std::string::npos);
      EXPECT_NE(std::string(drivers).find("offscreen"), std::string::npos);  // screenshots without a display
    }
  }
}

}  // namespace
}  // namespace ml
#else
TEST(SdlPlatformInput, NeedsTheWindowBackend) { GTEST_SKIP() << "built without SDL2/OpenGL"; }
#endif
