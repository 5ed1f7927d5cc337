/*
 * Holds an animator's parameters and runs one layer player per controller layer. An update
 * advances the layers, lays their sampled poses over the rest pose and writes the result to the
 * bones. A quiet animator skips the posing and may rest, which means the system no longer updates
 * it. Before state is read or changed, Touch or Wake plays the time missed, measured on the
 * system's animator clock. Controller changes asked for during an update wait until the layers are
 * done.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorLayerPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

Animator::Animator() = default;
Animator::~Animator() {
  // Does nothing after OnDisable or OnDestroy, since Remove has already cleared system_.
  if (system_) system_->Remove(this);
}

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the id.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// ---- parameters ----------------------------------------------------------------

void Animator::AddParameter(std::string_view name, AnimatorParameterType type) {
  const int id = StringToHash(name);
  // The entry may have been made by id alone, with an empty name; it gets its name here. A change
  // of type leaves the stored values as they are.
  if (Parameter* p = Find(id)) {
    p->type = type;
    if (p->name.empty()) p->name = std::string(name);
    return;
  }
  parameters_.push_back({std::string(name), id, type});
}

Animator::Parameter* Animator::Find(int id) {
  for (auto& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const {
  for (const auto& p : parameters_)
    if (p.id == id) return &p;
  return nullptr;
}

// The type counts only for a new entry; an existing one keeps its own. The reference points into
// the vector, so it is good only until the next parameter is added.
Animator::Parameter& Animator::FindOrAdd(int id, AnimatorParameterType type) {
  if (Parameter* p = Find(id)) return *p;
  parameters_.push_back({std::string{}, id, type});
  return parameters_.back();
}

void Animator::SetBool(int id, bool v) {
  Wake();
  FindOrAdd(id, AnimatorParameterType::Bool).b = v;
}
bool Animator::GetBool(int id) const {
  Touch();
  const Parameter* p = Find(id);
  return p && p->b;
}
void Animator::SetInteger(int id, int v) {
  Wake();
  FindOrAdd(id, AnimatorParameterType::Int).i = v;
}
int Animator::GetInteger(int id) const {
  Touch();
  const Parameter* p = Find(id);
  return p ? p->i : 0;
}
void Animator::SetFloat(int id, float v) {
  Wake();
  FindOrAdd(id, AnimatorParameterType::Float).f = v;
}
float Animator::GetFloat(int id) const {
  Touch();
  const Parameter* p = Find(id);
  return p ? p->f : 0.f;
}
void Animator::SetTrigger(int id) {
  Wake();
  FindOrAdd(id, AnimatorParameterType::Trigger).b = true;
}
void Animator::ResetTrigger(int id) {
  Wake();
  if (Parameter* p = Find(id)) p->b = false;
}
bool Animator::IsTriggerSet(int id) const {
  Touch();
  const Parameter* p = Find(id);
  // The type check keeps a Bool that is true from passing as a set trigger.
  return p && p->type == AnimatorParameterType::Trigger && p->b;
}
bool Animator::ConsumeTrigger(int id) {
  Wake();
  Parameter* p = Find(id);
  if (!p || !p->b) return false;
  p->b = false;
  return true;
}

// ---- controller ----------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Wake();
  // Building the layers now would destroy the players that are still running further up the call
  // stack.
  if (updating_) {
    // A state callback swapped the controller: finish this update first.
    pendingController_ = std::move(controller);
    controllerPending_ = true;
    return;
  }
  controller_ = std::move(controller);
  controllerError_.clear();
  if (controller_) {
    if (!controller_->name.empty()) controllerName_ = controller_->name;
    for (const auto& cp : controller_->parameters) {
      const int id = StringToHash(cp.name);
      Parameter* p = Find(id);
      // Same type: the value set earlier wins over the controller's default. A new parameter, or
      // one whose type differs, takes the defaults below.
      if (p && p->type == cp.type) {
        if (p->name.empty()) p->name = cp.name;
        continue;
      }
      if (!p) {
        parameters_.push_back({cp.name, id, cp.type});
        p = &parameters_.back();
      }
      p->name = cp.name;
      p->type = cp.type;
      p->f = cp.defaultFloat;
      p->i = cp.defaultInt;
      // A trigger starts unset, whatever default the controller gives.
      p->b = cp.type == AnimatorParameterType::Trigger ? false : cp.defaultBool;
    }
  }
  BuildLayers();
}

bool Animator::SetController(std::string_view nameView) {
  const std::string name(nameView);  // may view controllerName_ itself
  controllerName_ = name;
  AnimationSystem* system = AnimationSystem::CurrentOrNull();
  if (!system) {
    // Swapping in a null controller clears the layers, so nothing of the old one plays on. It also
    // clears the error, which is why the message is set afterwards.
    SetController(std::shared_ptr<const AnimatorController>{});
    controllerError_ = "no animation system to load controller \"" + controllerName_ + "\" from";
    return false;
  }
  std::string error;
  auto controller = system->Library().Controller(name, &error);
  SetController(controller);
  // The call above may have replaced the name with the one stored in the controller, and wiped the
  // error, so both are written after it.
  controllerName_ = name;
  controllerError_ = error;
  return controller != nullptr;
}

void Animator::BuildLayers() {
  layers_.clear();
  // Update binds again when it finds the binding empty, this time with the new controller.
  binding_.Clear();
  if (!controller_) return;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    layers_.push_back(std::make_unique<AnimatorLayerPlayer>(controller_->layers[i], static_cast<int>(i)));
}

void Animator::Rebind() {
  binding_.Clear();
  if (controller_) binding_.Bind(GetTransform(), *controller_);
}

// ---- update --------------------------------------------------------------------

// Callbacks are game code (a random pick, say): their animators run on.
bool Animator::CanRest() const {
  // Without a system there is no clock to measure the owed time. A waiting controller or a running
  // update also rules out rest.
  if (!system_ || !controller_ || controllerPending_ || updating_) return false;
  for (const auto& layer : layers_)
    if (layer->HasBehaviours()) return false;
  return true;
}

void Animator::SetQuiet(bool quiet) {
  quiet_ = quiet;
  if (quiet) {
    RestIfSettled();
  } else {
    Wake();
  }
}

// Called when the animator turns quiet and at the end of each quiet update. A trigger still set
// keeps it running, since a transition may yet consume it.
void Animator::RestIfSettled() {
  if (resting_ || !quiet_ || !CanRest()) return;
  for (const auto& layer : layers_)
    if (!layer->Settled()) return;
  for (const Parameter& p : parameters_)
    if (p.type == AnimatorParameterType::Trigger && p.b) return;
  resting_ = true;
  // The clock already includes the current frame when this runs at the end of an update, so that
  // frame is not owed again.
  restingSince_ = system_->AnimatorClock();
}

// Settled layers only move their states' times, so a few long steps do.
void Animator::CatchUp() {
  constexpr double STEP = 0.25;
  // Cleared while the layers run, so that a Touch or Wake from inside them does not start another
  // catch-up.
  resting_ = false;
  if (system_) {
    const double now = system_->AnimatorClock();
    double owed = now - restingSince_;
    restingSince_ = now;
    if (owed > 0) {
      updating_ = true;
      // Owing 0.6 seconds gives steps of 0.25, 0.25 and 0.1, each scaled by the speed. SetSpeed
      // wakes the animator first, so time already owed plays at the old speed.
      for (; owed > 0; owed -= STEP) {
        const float dt = static_cast<float>(std::min(owed, STEP)) * speed_;
        for (auto& layer : layers_) layer->Update(*this, dt);
      }
      updating_ = false;
    }
  }
  // Still resting, now with nothing owed; Wake clears the flag itself afterwards.
  resting_ = true;
}

void Animator::Update(float deltaTime) {
  if (!controller_ || layers_.empty()) return;
  // Binding waits for the first update after a controller change, so bones added in between are
  // found.
  if (!binding_.IsBound()) binding_.Bind(GetTransform(), *controller_);
  updating_ = true;
  const float dt = deltaTime * speed_;
  for (auto& layer : layers_) layer->Update(*this, dt);
  // Posed before a waiting controller is swapped in, so the bones show the layers that have just
  // run.
  if (!quiet_) PoseBones();
  updating_ = false;
  // Both updating_ and the pending flag are down by now; with updating_ still set, SetController
  // would only put the controller aside again.
  if (controllerPending_) {
    controllerPending_ = false;
    SetController(std::move(pendingController_));
  }
  if (quiet_) RestIfSettled();
}

// Starts from the rest pose each time, so nothing builds up from frame to frame. Layers go on in
// index order, later ones over earlier ones, and layer 0 counts in full whatever its stored
// weight.
void Animator::PoseBones() {
  binding_.RestPose(pose_);
  for (size_t i = 0; i < layers_.size(); ++i) {
    // An empty pose lays nothing over the result.
    if (!layers_[i]->HasClipToSample()) continue;
    binding_.EmptyPose(layerPose_);
    layers_[i]->Sample(binding_, layerPose_);
    LayerOver(pose_, layerPose_, i == 0 ? 1.f : layers_[i]->weight);
  }
  binding_.Apply(pose_);
}

// ---- layers and states ------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view layerName) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i]->Layer().name == layerName) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return layer == 0 ? 1.f : layers_[layer]->weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Layer 0 and unknown layers are ignored; a weight of 1.5 is stored as 1.
  if (layer > 0 && layer < LayerCount()) layers_[layer]->weight = std::clamp(weight, 0.f, 1.f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  Touch();
  // An unknown layer gives a default-made info instead of an error.
  if (layer < 0 || layer >= LayerCount()) return {};
  return layers_[layer]->CurrentInfo(*this);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  Touch();
  if (layer < 0 || layer >= LayerCount()) return {};
  return layers_[layer]->NextInfo(*this);
}

bool Animator::IsInTransition(int layer) const {
  Touch();
  return layer >= 0 && layer < LayerCount() && layers_[layer]->InTransition();
}

bool Animator::HasState(int layer, int stateHash) const {
  return layer >= 0 && layer < LayerCount() && layers_[layer]->Layer().FindState(stateHash) >= 0;
}

// A negative layer searches from 0 up and takes the first match. A given layer is the only one
// tried, even if another has the state.
int Animator::LayerOf(int stateHash, int layer) const {
  if (layer >= 0) return HasState(layer, stateHash) ? layer : -1;
  for (int i = 0; i < LayerCount(); ++i)
    if (HasState(i, stateHash)) return i;
  return -1;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  return Play(StringToHash(stateName), layer, normalizedTime);
}

bool Animator::Play(int stateHash, int layer, float normalizedTime) {
  // Owed time is played before the request is made, so the layers are up to date when it reaches
  // them.
  Wake();
  const int l = LayerOf(stateHash, layer);
  if (l < 0) return false;
  layers_[l]->RequestPlay(layers_[l]->Layer().FindState(stateHash), normalizedTime);
  return true;
}

bool Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer, float offset) {
  Wake();
  const int hash = StringToHash(stateName);
  const int l = LayerOf(hash, layer);
  if (l < 0) return false;
  layers_[l]->RequestCrossFade(layers_[l]->Layer().FindState(hash), durationSeconds, offset);
  return true;
}

void Animator::NoteStateEvent(AnimatorEventType type, int layer, const std::string& state) {
  if (!recordEvents_) return;
  // Drops the oldest event once 256 are held, so the log keeps the latest ones.
  if (events_.size() >= MAX_LOGGED_EVENTS) events_.pop_front();
  events_.push_back({type, layer, state, Time::FrameCount()});
}

// ---- component hooks ----------------------------------------------------------------

void Animator::Fields(FieldVisitor& f) {
  f("controller", controllerName_);
  f("speed", speed_);
}

void Animator::Awake() {
  // A controller set in code before this point is kept; the name is loaded only when there is
  // none.
  if (!controller_ && !controllerName_.empty()) SetController(std::string_view(controllerName_));
}

void Animator::OnEnable() {
  if (AnimationSystem* s = AnimationSystem::CurrentOrNull()) s->Add(this);
  // Switched off it owed nothing: a disabled animator keeps its state.
  if (resting_ && system_) restingSince_ = system_->AnimatorClock();
}

void Animator::OnDisable() {
  // Has to come before Remove: that clears system_, and without its clock the owed time could not
  // be played.
  Touch();
  if (system_) system_->Remove(this);
}

void Animator::OnDestroy() {
  if (system_) system_->Remove(this);
}

}  // namespace ml
