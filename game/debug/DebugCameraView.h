/*
 * Models the camera sliders as one enum and one row type, so a single set of methods serves them
 * all. A Control value selects a row, and the row leads to the widget, its label, the setting and
 * the default. Debug events start a sync or restore defaults; game events end in an empty
 * override.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Button;
class FramingBody;
class ImpulseSource;
class Label;
class Slider;
class Toggle;
class VirtualCamera;
// The name alone is enough for the pointer to member in SliderRow; code that reads a setting needs
// the full type.
struct DebugSettings;

// The debug window's camera tab: the player camera's angle, follow damping,
// field of view and shake, live.
class DebugCameraView : public Behaviour,
                        public IEventSubscribable<DebugEventType>,
                        public IEventSubscribable<GameEventType> {
 public:
  static constexpr int SLIDER_COUNT = 6;
  // A new value also needs a case in RowOf and Apply and an entry in the source file's CONTROLS.
  enum class Control { RotX, RotY, DampingX, DampingY, DampingZ, FOV };

  void OnEnableShakeToggleChanged();
  void OnSliderChanged(Control control);
  void OnClickShakeResetButton();
  void OnClickRotationResetButton();
  void OnClickDampingResetButton();
  void OnClickFOVResetButton();
  void SyncSettings();

  void OnTriggerEvent(DebugEventType eventType) override;
  void OnTriggerEvent(GameEventType) override {}
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  // The pointers aim into the view that built the row, so a row must not outlive it.
  struct SliderRow {
    Ref<Slider>* slider;
    Ref<Label>* label;
    // Works on any DebugSettings object: the one being edited or the copy a sync reads from.
    float DebugSettings::*slot;
    float* defaultValue;
    // The limits reach the slider only in SyncSettings.
    float min;
    float max;
  };
  SliderRow RowOf(Control control);
  void Apply(Control control, float value);
  void SetSliderToDefault(Control control);
  // The level's player camera and shake source, from the camera rig when
  // content leaves them empty.
  VirtualCamera* PlayingCam();
  ImpulseSource* ImpulseSourceOfRig();

  Ref<Toggle> _enableShakeToggle;
  Ref<Slider> _playingCamRotXSlider;
  Ref<Label> _playingCamRotXValueLabel;
  Ref<Slider> _playingCamRotYSlider;
  Ref<Label> _playingCamRotYValueLabel;
  Ref<Slider> _playingCamDampingXSlider;
  Ref<Label> _playingCamDampingXValueLabel;
  Ref<Slider> _playingCamDampingYSlider;
  Ref<Label> _playingCamDampingYValueLabel;
  Ref<Slider> _playingCamDampingZSlider;
  Ref<Label> _playingCamDampingZValueLabel;
  Ref<Slider> _playingCamFOVSlider;
  Ref<Label> _playingCamFOVValueLabel;
  Ref<ImpulseSource> _playingCamImpulseSource;
  Ref<VirtualCamera> _playingCam;
  bool _defaultEnableShake = true;
  float _defaultPlayingCamRotX = 30.f;
  float _defaultPlayingCamRotY = 0.f;
  float _defaultPlayingCamDampingX = 1.f;
  float _defaultPlayingCamDampingY = 1.f;
  float _defaultPlayingCamDampingZ = 1.f;
  float _defaultPlayingCamFOV = 60.f;
  Ref<Button> _shakeResetButton;
  Ref<Button> _rotationResetButton;
  Ref<Button> _dampingResetButton;
  Ref<Button> _fovResetButton;
};

}  // namespace ml
