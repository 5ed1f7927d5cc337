/*
 * Ties a toggle and six sliders to the debug settings being edited and to the live player camera.
 * A slider change runs OnSliderChanged, which stores the value, writes the label and applies it to
 * the camera. Resets and syncing only set the widgets and leave the rest to those same listeners.
 * RowOf holds what differs between the sliders, so the loops over CONTROLS treat them alike.
 * DebugWindow::EditingSettings is the shared state: this view reads it on a sync and writes it on
 * each change.
 */
#include "game/debug/DebugCameraView.h"

#include <cstdio>

#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraRigController.h"
#include "game/config/DebugSettings.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/debug/DebugWindow.h"
#include "game/ui/widgets/ButtonBinding.h"

namespace ml {
namespace {

using Control = DebugCameraView::Control;
// Drives listening, defaults and syncing; a control left out of this list would have a slider that
// does nothing.
constexpr Control CONTROLS[] = {Control::RotX,     Control::RotY,     Control::DampingX,
                                Control::DampingY, Control::DampingZ, Control::FOV};

// Rounds for display only: 42.26 shows as "42.3" while the setting keeps the full value.
std::string OneDecimal(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Gives null when no object carries the tag or the tagged one has no rig, so callers must check.
CameraRigController* Rig() {
  SceneObject* o = SceneObject::FindWithTag(CameraRigController::TAG);
  return o ? o->GetComponent<CameraRigController>() : nullptr;
}

}  // namespace

void DebugCameraView::Fields(FieldVisitor& f) {
  f("_enableShakeToggle", _enableShakeToggle);
  f("_playingCamRotXSlider", _playingCamRotXSlider);
  f("_playingCamRotXValueLabel", _playingCamRotXValueLabel);
  f("_playingCamRotYSlider", _playingCamRotYSlider);
  f("_playingCamRotYValueLabel", _playingCamRotYValueLabel);
  f("_playingCamDampingXSlider", _playingCamDampingXSlider);
  f("_playingCamDampingXValueLabel", _playingCamDampingXValueLabel);
  f("_playingCamDampingYSlider", _playingCamDampingYSlider);
  f("_playingCamDampingYValueLabel", _playingCamDampingYValueLabel);
  f("_playingCamDampingZSlider", _playingCamDampingZSlider);
  f("_playingCamDampingZValueLabel", _playingCamDampingZValueLabel);
  f("_playingCamFOVSlider", _playingCamFOVSlider);
  f("_playingCamFOVValueLabel", _playingCamFOVValueLabel);
  f("_playingCamImpulseSource", _playingCamImpulseSource);
  f("_playingCam", _playingCam);
  // The defaults are visited like the references, so the values in use need not be the ones the
  // header sets.
  f("_defaultEnableShake", _defaultEnableShake);
  f("_defaultPlayingCamRotX", _defaultPlayingCamRotX);
  f("_defaultPlayingCamRotY", _defaultPlayingCamRotY);
  f("_defaultPlayingCamDampingX", _defaultPlayingCamDampingX);
  f("_defaultPlayingCamDampingY", _defaultPlayingCamDampingY);
  f("_defaultPlayingCamDampingZ", _defaultPlayingCamDampingZ);
  f("_defaultPlayingCamFOV", _defaultPlayingCamFOV);
  f("_shakeResetButton", _shakeResetButton);
  f("_rotationResetButton", _rotationResetButton);
  f("_dampingResetButton", _dampingResetButton);
  f("_fovResetButton", _fovResetButton);
}

// Builds the row anew on each call from addresses of this object's members, so a changed reference
// or default is seen at once. The last two numbers are the slider's limits.
DebugCameraView::SliderRow DebugCameraView::RowOf(Control control) {
  switch (control) {
    case Control::RotX:
      return {&_playingCamRotXSlider,
              &_playingCamRotXValueLabel,
              &DebugSettings::PlayingCamRotX,
              &_defaultPlayingCamRotX,
              0,
              90};
    case Control::RotY:
      return {&_playingCamRotYSlider,
              &_playingCamRotYValueLabel,
              &DebugSettings::PlayingCamRotY,
              &_defaultPlayingCamRotY,
              -180,
              180};
    case Control::DampingX:
      return {&_playingCamDampingXSlider,
              &_playingCamDampingXValueLabel,
              &DebugSettings::PlayingCamDampingX,
              &_defaultPlayingCamDampingX,
              0,
              10};
    case Control::DampingY:
      return {&_playingCamDampingYSlider,
              &_playingCamDampingYValueLabel,
              &DebugSettings::PlayingCamDampingY,
              &_defaultPlayingCamDampingY,
              0,
              10};
    case Control::DampingZ:
      return {&_playingCamDampingZSlider,
              &_playingCamDampingZValueLabel,
              &DebugSettings::PlayingCamDampingZ,
              &_defaultPlayingCamDampingZ,
              0,
              10};
    // FOV has no case of its own and is served here, as would be any control that lacks a case.
    default:
      return {&_playingCamFOVSlider,
              &_playingCamFOVValueLabel,
              &DebugSettings::PlayingCamFOV,
              &_defaultPlayingCamFOV,
              0,
              120};
  }
}

void DebugCameraView::Awake() {
  InGameEvents::Subscribe(this);
  // The widgets' listeners capture a Ref, so a change that arrives after this view is destroyed is
  // ignored.
  Ref<DebugCameraView> self(this);
  if (_enableShakeToggle) {
    _enableShakeToggle->onValueChanged.AddListener([self](bool) {
      if (self) self->OnEnableShakeToggleChanged();
    });
  }
  for (Control control : CONTROLS) {
    Slider* slider = RowOf(control).slider->Get();
    // Content may leave a slider out; the others still work.
    if (!slider) continue;
    slider->onValueChanged.AddListener([self, control](float) {
      if (self) self->OnSliderChanged(control);
    });
  }
  BindClick(_shakeResetButton.Get(), *this, &DebugCameraView::OnClickShakeResetButton);
  BindClick(_rotationResetButton.Get(), *this, &DebugCameraView::OnClickRotationResetButton);
  BindClick(_dampingResetButton.Get(), *this, &DebugCameraView::OnClickDampingResetButton);
  BindClick(_fovResetButton.Get(), *this, &DebugCameraView::OnClickFOVResetButton);
}

void DebugCameraView::OnDestroy() { InGameEvents::Dispose(this); }

// A rig's camera is not stored in _playingCam but looked up on each call, so a rig that has been
// replaced is not held on to.
VirtualCamera* DebugCameraView::PlayingCam() {
  if (_playingCam) return _playingCam.Get();
  const CameraRigController* rig = Rig();
  return rig ? rig->PlayerCam() : nullptr;
}

ImpulseSource* DebugCameraView::ImpulseSourceOfRig() {
  if (_playingCamImpulseSource) return _playingCamImpulseSource.Get();
  const CameraRigController* rig = Rig();
  return rig ? rig->GetImpulseSource() : nullptr;
}

void DebugCameraView::OnEnableShakeToggleChanged() {
  if (!_enableShakeToggle) return;
  const bool on = _enableShakeToggle->IsOn();
  // The setting is stored even when no impulse source is found; only the live effect is skipped.
  DebugWindow::EditingSettings.EnableCamShake = on;
  if (ImpulseSource* source = ImpulseSourceOfRig()) source->SetEnabled(on);
}

// Moving RotX to 42.26 stores 42.26 in PlayingCamRotX, shows "42.3" and turns the camera to that x
// angle. The store comes before Apply, so the value is kept even when there is no camera to
// receive it.
void DebugCameraView::OnSliderChanged(Control control) {
  const SliderRow row = RowOf(control);
  const Slider* slider = row.slider->Get();
  if (!slider) return;
  const float value = slider->Value();
  // The slot names a field, not an object; joined with EditingSettings it gives the float to
  // write.
  DebugWindow::EditingSettings.*row.slot = value;
  if (Label* label = row.label->Get()) label->SetText(OneDecimal(value));
  Apply(control, value);
}

void DebugCameraView::Apply(Control control, float value) {
  VirtualCamera* cam = PlayingCam();
  if (!cam) return;
  Transform& t = cam->GetSceneObject().GetTransform();
  // The present angles are read first so that changing one axis keeps the other two.
  const Vec3 euler = t.LocalEulerAngles();
  FramingBody& body = cam->Body();
  switch (control) {
    case Control::RotX: t.SetLocalEulerAngles({value, euler.y, euler.z}); break;
    case Control::RotY: t.SetLocalEulerAngles({euler.x, value, euler.z}); break;
    case Control::DampingX: body.SetXDamping(value); break;
    case Control::DampingY: body.SetYDamping(value); break;
    case Control::DampingZ: body.SetZDamping(value); break;
    case Control::FOV: cam->Lens().FieldOfView = value; break;
  }
}

// Sets only the slider; its listener then updates the setting, label and camera. A slider already
// at its default has nothing to pass on.
void DebugCameraView::SetSliderToDefault(Control control) {
  const SliderRow row = RowOf(control);
  if (Slider* slider = row.slider->Get()) slider->SetValue(*row.defaultValue);
}

void DebugCameraView::OnClickShakeResetButton() {
  if (_enableShakeToggle) _enableShakeToggle->SetIsOn(_defaultEnableShake);
}

void DebugCameraView::OnClickRotationResetButton() {
  SetSliderToDefault(Control::RotX);
  SetSliderToDefault(Control::RotY);
}

void DebugCameraView::OnClickDampingResetButton() {
  SetSliderToDefault(Control::DampingX);
  SetSliderToDefault(Control::DampingY);
  SetSliderToDefault(Control::DampingZ);
}

void DebugCameraView::OnClickFOVResetButton() { SetSliderToDefault(Control::FOV); }

void DebugCameraView::OnTriggerEvent(DebugEventType eventType) {
  if (eventType == DebugEventType::NeedsSyncSettings) {
    SyncSettings();
  } else if (eventType == DebugEventType::NeedsDefaultValues) {
    // Fills in the settings alone, without touching widgets or camera; the values show at the next
    // NeedsSyncSettings.
    DebugSettings& s = DebugWindow::EditingSettings;
    s.EnableCamShake = _defaultEnableShake;
    for (Control control : CONTROLS) {
      const SliderRow row = RowOf(control);
      s.*row.slot = *row.defaultValue;
    }
  }
}

void DebugCameraView::SyncSettings() {
  Logger::Info("DEBUG CAMERA VIEW --> Sync Settings");
  // A copy, because setting the widgets runs listeners that write to EditingSettings; the loop
  // must go on using the values stored when the sync began.
  const DebugSettings s = DebugWindow::EditingSettings;
  if (_enableShakeToggle) _enableShakeToggle->SetIsOn(s.EnableCamShake);
  for (Control control : CONTROLS) {
    const SliderRow row = RowOf(control);
    Slider* slider = row.slider->Get();
    if (!slider) continue;
    // The range goes first, so that a value such as a field of view of 60 is set against 0 to 120
    // and not against limits the slider had before.
    slider->SetRange(row.min, row.max);
    slider->SetValue(s.*row.slot);
    // A value the slider already had notified nobody: its label shows it here.
    if (Label* label = row.label->Get()) label->SetText(OneDecimal(slider->Value()));
  }
}

}  // namespace ml
