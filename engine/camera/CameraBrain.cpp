#include "engine/camera/CameraBrain.h"

#include <string_view>

#include "engine/camera/ImpulseListener.h"
#include "engine/camera/LensFit.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"

namespace ml {
namespace {

std::string_view NameOf(const VirtualCamera* cam) {
  return cam ? std::string_view(cam->GetSceneObject().Name()) : std::string_view();
}

bool Matches(const std::string& pattern, std::string_view name) {
  return pattern == CustomBlend::ANY_CAMERA || pattern == name;
}

// A camera's shot with the shake its listener hears.
CameraState ShotOf(const VirtualCamera& cam) {
  const CameraState shot = cam.State();
  const auto* listener = cam.GetComponent<ImpulseListener>();
  return listener ? listener->Apply(shot) : shot;
}

}  // namespace

CameraBrain::~CameraBrain() = default;

BlendDefinition CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
  const std::string_view fromName = NameOf(from);
  const std::string_view toName = NameOf(to);
  // The closest match wins: both named, then the incoming one, then
  // the outgoing one.
  const CustomBlend* best = nullptr;
  int bestScore = -1;
  for (const CustomBlend& c : _customBlends) {
    if (!Matches(c.From, fromName) || !Matches(c.To, toName)) continue;
    const int score = (c.From != CustomBlend::ANY_CAMERA ? 1 : 0) + (c.To != CustomBlend::ANY_CAMERA ? 2 : 0);
    if (score > bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  return best ? best->Blend : _defaultBlend;
}

float CameraBrain::BlendProgress() const { return blend_ ? blend_->Progress() : 1.f; }

float CameraBrain::BlendWeight() const { return blend_ ? blend_->Weight() : 1.f; }

void CameraBrain::ManualUpdate(float deltaTime) {
  if (blend_) {
    blend_->Advance(deltaTime);
    if (blend_->IsComplete()) blend_.reset();
  }
  VirtualCamera* next = VirtualCamera::HighestPriority();
  if (next != live_.Get()) SwitchTo(next);
  if (!live_) return;
  UpdateCameras(deltaTime);
  WriteOutput(Evaluate());
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
  VirtualCamera* previous = live_.Get();
  live_ = next;
  if (!next) {
    blend_.reset();
    return;
  }
  // A camera that was not part of the picture starts from its exact framing.
  if (!blend_ || !blend_->Uses(next)) next->ResetDamping();
  const BlendDefinition blend = BlendFor(previous, next);
  if (!hasOutput_ || blend.IsCut()) {
    blend_.reset();
  } else if (blend_) {
    blend_ = std::make_unique<CameraBlend>(std::move(blend_), next, blend);
  } else {
    // From the shot on screen: the outgoing camera may already be gone.
    blend_ = std::make_unique<CameraBlend>(previous, output_, next, blend);
  }
  cameraActivated.Invoke(next, previous);
}

void CameraBrain::UpdateCameras(float deltaTime) {
  // Outgoing cameras that are still active keep moving through the blend;
  // deactivated ones hold the shot they had.
  scratch_.clear();
  scratch_.push_back(live_.Get());
  if (blend_) blend_->CollectCameras(scratch_);
  for (VirtualCamera* cam : scratch_)
    if (cam->IsActiveAndEnabled()) cam->UpdateState(deltaTime);
}

CameraState CameraBrain::Evaluate() {
  if (blend_) return blend_->Evaluate(ShotOf);
  return ShotOf(*live_);
}

void CameraBrain::WriteOutput(const CameraState& shot) {
  output_ = shot;
  hasOutput_ = true;
  GetTransform().SetPositionAndRotation(shot.position, shot.rotation);
  if (auto* camera = GetComponent<Camera>()) {
    // The shot keeps its framed lens (blends start from it); only the real
    // camera is fitted to the screen it draws on.
    const float aspect = camera->Aspect();
    camera->SetFieldOfView(LensFit::VerticalFieldOfView(shot.lens.FieldOfView, aspect));
    camera->SetLensShift({0.f, LensFit::VerticalShift(_keptRowOnTallScreens, aspect)});
    camera->SetNearClipPlane(shot.lens.NearClipPlane);
    camera->SetFarClipPlane(shot.lens.FarClipPlane);
  }
}

const std::vector<CameraBrain*>& CameraBrain::ActiveBrains() { return Enabled(); }

void CameraBrain::UpdateBrains() {
  // A brain's listeners may enable or disable brains: walk a snapshot.
  const std::vector<CameraBrain*> brains = Enabled();
  for (CameraBrain* brain : brains) {
    if (!brain->IsActiveAndEnabled()) continue;
    brain->ManualUpdate(brain->_ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  }
}

void CameraBrain::Fields(FieldVisitor& f) {
  f("_defaultBlend", _defaultBlend);
  f("_customBlends", _customBlends);
  f("_ignoreTimeScale", _ignoreTimeScale);
  f("_keptRowOnTallScreens", _keptRowOnTallScreens);
}

void CameraBrain::OnEnable() { List(); }

void CameraBrain::OnDisable() { Unlist(); }

}  // namespace ml
