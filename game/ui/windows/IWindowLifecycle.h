#pragma once

namespace ml {

// Told by the window manager about the window's own fades, in this order.
class IWindowLifecycle {
 public:
  virtual ~IWindowLifecycle() = default;
  // The fade-in is about to begin; the canvas has just been enabled.
  virtual void WindowWillAppear() = 0;
  virtual void WindowDidAppear() = 0;
  virtual void WindowWillDisappear() = 0;
  // The fade-out has finished; the canvas is disabled right after.
  virtual void WindowDidDisappear() = 0;
};

// The lifecycle behaviour on a window's object, or null.
IWindowLifecycle* FindWindowLifecycle(const class SceneObject& window);

}  // namespace ml
