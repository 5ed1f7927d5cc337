#include "engine/anim/Animator.h"

namespace ml {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms.
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddParameter(std::string_view name, AnimatorParameterType type) {
  const int id = StringToHash(name);
  if (Parameter* p = Find(id)) {
    p->type = type;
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

Animator::Parameter& Animator::FindOrAdd(int id, AnimatorParameterType type) {
  if (Parameter* p = Find(id)) return *p;
  parameters_.push_back({std::string{}, id, type});
  return parameters_.back();
}

void Animator::SetBool(int id, bool v) { FindOrAdd(id, AnimatorParameterType::Bool).b = v; }
bool Animator::GetBool(int id) const {
  const Parameter* p = Find(id);
  return p && p->b;
}
void Animator::SetInteger(int id, int v) { FindOrAdd(id, AnimatorParameterType::Int).i = v; }
int Animator::GetInteger(int id) const {
  const Parameter* p = Find(id);
  return p ? p->i : 0;
}
void Animator::SetFloat(int id, float v) { FindOrAdd(id, AnimatorParameterType::Float).f = v; }
float Animator::GetFloat(int id) const {
  const Parameter* p = Find(id);
  return p ? p->f : 0.f;
}
void Animator::SetTrigger(int id) { FindOrAdd(id, AnimatorParameterType::Trigger).b = true; }
void Animator::ResetTrigger(int id) {
  if (Parameter* p = Find(id)) p->b = false;
}
bool Animator::IsTriggerSet(int id) const {
  const Parameter* p = Find(id);
  return p && p->type == AnimatorParameterType::Trigger && p->b;
}
bool Animator::ConsumeTrigger(int id) {
  Parameter* p = Find(id);
  if (!p || !p->b) return false;
  p->b = false;
  return true;
}

}  // namespace ml
