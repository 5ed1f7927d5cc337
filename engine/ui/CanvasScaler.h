#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace ml {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sizes a screen-space canvas: with ScaleWithScreenSize the UI is authored
// for the reference resolution and scaled to the screen, matching the width
// (0), the height (1) or a blend between (geometric, so a wider and a taller
// screen are treated alike).
class CanvasScaler final : public Component {
 public:
  static constexpr Vec2 DEFAULT_REFERENCE{1080.f, 1920.f};

  ScaleMode GetScaleMode() const { return _uiScaleMode; }
  void SetScaleMode(ScaleMode m) { _uiScaleMode = m; }
  Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 r) { _referenceResolution = r; }
  float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }
  float ConstantScaleFactor() const { return _scaleFactor; }
  void SetConstantScaleFactor(float s) { _scaleFactor = s; }

  // Screen pixels per UI unit on a screen of that size.
  float ScaleFactorFor(Vec2 screen) const;
  // The current platform's screen (the reference resolution without one).
  static Vec2 ScreenSize();

  void Fields(FieldVisitor& f) override;

 private:
  ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 _referenceResolution = DEFAULT_REFERENCE;
  float _matchWidthOrHeight = 0.f;
  float _scaleFactor = 1.f;

  // The last answer with what it was worked out from: layout, rectangles and
  // ray casts ask many times a frame, and the blend costs a log and an exp.
  struct Answer {
    Vec2 screen, reference;
    float match = 0, constant = 0;
    ScaleMode mode = ScaleMode::ScaleWithScreenSize;
    float factor = 0;
    bool known = false;
  };
  float Compute(Vec2 screen) const;
  mutable Answer last_;
};

}  // namespace ml
