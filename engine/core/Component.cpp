/*
 * Switches a component on or off and reports its state and type name.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ml {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component without an owner has no world to tell, so only the flag changes.
  if (owner_) {
    owner_->GetWorld().NoteStructureChange();
    owner_->GetWorld().OnEnabledChanged(this);
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

std::string_view Component::TypeName() const { return ComponentTypes::NameOf(typeid(*this)); }

}  // namespace ml
