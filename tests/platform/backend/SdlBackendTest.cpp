/*
 * Drives the SDL backend through SDL's real event queue and checks the result in the runtime's
 * input, screen and component callbacks. The helpers push events without handling them; nothing
 * reaches the game until Poll lets the backend drain the queue and then runs a frame, so several
 * events can be made to fall into the same frame. The window is shared by the tests, while the
 * backend and the event recorder are new for each one. SDL's y runs down from the top, the
 * expected positions run up from the bottom.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/SdlBackend.h"
#include "platform/core/Node.h"
#include "platform/render/GlWindow.h"
#include "support/HeadlessFixture.h"

namespace {

// Records the application events it receives.
class AppEvents : public engine::Component {
 public:
  std::vector<std::string> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

// The backend reads SDL's event queue; these tests push events into it as the window system
// would and check what the game sees. The window is an off-screen one of 400 x 300.
class SdlEvents : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Static, like the window, so creation is tried once per process. If it fails, each test is
    // skipped with the same message, which has to outlive the first SetUp.
    static std::string why;
    static std::shared_ptr<engine::GlWindow> window = [] {
      engine::SdlBackend::SetInputHints();
      engine::GlWindowOptions options;
      options.width = 400;
      options.height = 300;
      options.visible = false;
      options.offscreen = true;
      return std::shared_ptr<engine::GlWindow>(engine::GlWindow::Create(options, &why));
    }();
    if (!window) GTEST_SKIP() << "no SDL window on this machine: " << why;
    window_ = window;
    // The queue belongs to SDL and not to the backend, so events from creating the window or from
    // an earlier test would otherwise show up in the first Poll.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    backend_ = std::make_unique<engine::SdlBackend>(window_);
    events_ = &scene().CreateNode("Events")->AddComponent<AppEvents>();
  }

  // Reads the queued SDL events and runs one frame.
  void Poll() {
    backend_->PollEvents(rt());
    Frames(1);
  }
  // SDL_Event is a union in which windowID and which have the same place for buttons and motion,
  // so the window set through button also holds for a motion event. The coordinates lie elsewhere
  // and are set again for motion.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_->window());
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    }
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window: (0.25, 0.5) on 400 x 300 is x 100 and,
  // with y turned up, 150.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_->window());
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
  }

  // Shares ownership with the static in SetUp, so the window survives the end of a test.
  std::shared_ptr<engine::GlWindow> window_;
  std::unique_ptr<engine::SdlBackend> backend_;
  AppEvents* events_ = nullptr;
};

TEST_F(SdlEvents, ScreenIsTheDrawableSize) {
  Poll();
  EXPECT_EQ(rt().screen().width(), window_->DrawableSize().x);
  EXPECT_EQ(rt().screen().height(), window_->DrawableSize().y);
}

TEST_F(SdlEvents, MouseDrivesThePointerInPixelsWithYUp) {
  // Mouse events use window units, the pointer uses drawable pixels. With a drawable twice the
  // window's size, a press at (100, 50) must arrive at (200, 500).
  const glm::vec2 scale = glm::vec2(window_->DrawableSize()) / glm::vec2(window_->WindowSize());
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  Poll();
  EXPECT_TRUE(rt().input().pointerDown());
  EXPECT_EQ(rt().input().pointerPosition(), glm::vec2(100 * scale.x, (300 - 50) * scale.y));
  Mouse(SDL_MOUSEMOTION, 120, 60);
  Poll();
  EXPECT_TRUE(rt().input().pointerHeld());
  EXPECT_EQ(rt().input().pointerPosition(), glm::vec2(120 * scale.x, (300 - 60) * scale.y));
  Mouse(SDL_MOUSEBUTTONUP, 120, 60);
  Poll();
  EXPECT_TRUE(rt().input().pointerUp());
}

// One physical press is one pointer press: the mouse events SDL makes from touches are
// ignored, and a finger is the primary pointer only when no button is held.
TEST_F(SdlEvents, FirstFingerIsThePointerFurtherFingersAreTouches) {
  // The copy is placed at (90, 40), away from the finger, so the position check below shows which
  // of the two events moved the pointer.
  Mouse(SDL_MOUSEBUTTONDOWN, 90, 40, SDL_TOUCH_MOUSEID);  // SDL may send its copy first
  Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
  Poll();
  EXPECT_TRUE(rt().input().pointerDown());
  EXPECT_LT(glm::distance(rt().input().pointerPosition(), glm::vec2(100.0f, 150.0f)), 1e-3f);
  EXPECT_TRUE(rt().input().touches().empty());
  Finger(SDL_FINGERDOWN, 12, 0.75f, 0.25f);
  Poll();
  ASSERT_EQ(rt().input().touches().size(), 1u);
  EXPECT_LT(glm::distance(rt().input().touches()[0].position, glm::vec2(300.0f, 225.0f)), 1e-3f);
  EXPECT_TRUE(rt().input().pointerHeld());
  // The finger lifts at a new place without a motion event before it, so the release itself has to
  // move the pointer: 0.3 of 400 is 120.
  Finger(SDL_FINGERUP, 11, 0.3f, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 120, 150, SDL_TOUCH_MOUSEID);
  Poll();
  EXPECT_TRUE(rt().input().pointerUp());
  EXPECT_LT(glm::distance(rt().input().pointerPosition(), glm::vec2(120.0f, 150.0f)), 1e-3f);
  Poll();
  EXPECT_FALSE(rt().input().pointerDown()) << "the synthetic mouse release made no second press";
  EXPECT_FALSE(rt().input().pointerUp());
  Finger(SDL_FINGERUP, 12, 0.75f, 0.25f);
  Poll();
  // An ended touch may still be listed for this frame or be gone already; both are accepted.
  EXPECT_TRUE(rt().input().touches().empty() || rt().input().touches()[0].phase == engine::TouchPhase::Ended);
}

TEST_F(SdlEvents, WindowEventsBecomeFocusPauseAndQuit) {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_RESTORED);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Poll();
  // Five events give four entries: the second minimize must not pause the game again.
  EXPECT_EQ(events_->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(rt().quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Poll();
  EXPECT_TRUE(rt().quitRequested());
}

TEST_F(SdlEvents, KeysArriveBySdlName) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // Only the key symbol is filled in, so the name has to be found without a scancode.
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  Poll();
  EXPECT_TRUE(rt().input().KeyPressed("Escape"));
}

}  // namespace

namespace {

TEST_F(SdlEvents, NeverSleepTurnsTheScreenSaverOffAndATimeBackOn) {
  rt().screen().SetSleepTimeout(-1);
  // The timeout reaches SDL in EndFrame, so no Poll is needed. The second half checks that the
  // change is undone and not just made once.
  backend_->EndFrame(rt());
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  rt().screen().SetSleepTimeout(600);
  backend_->EndFrame(rt());
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
