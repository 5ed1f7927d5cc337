#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/CloneMap.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace ml {

struct FieldSnapshot;

// Copies serialized fields between two objects of the same type: values,
// lists and records deeply, references remapped through a CloneMap.
// Fields are matched by visiting order and kind, and each is written while
// the target is being visited, so a Fields() may convert through
// temporaries and may visit fields that depend on values already given.
// A source field that lies in the source's own bytes is read in place
// after the source's walk; any other (a temporary) is copied during it.
// Scratch space is kept between calls, so one cloner serves a whole tree.
class FieldCloner {
 public:
  explicit FieldCloner(const CloneMap& map);
  ~FieldCloner();
  FieldCloner(const FieldCloner&) = delete;
  FieldCloner& operator=(const FieldCloner&) = delete;

  // `type` is the components' registered type (null when unregistered:
  // every field is then copied while the source is visited).
  void CopyFields(Component& source, Component& target, const ComponentRegistry::TypeInfo* type);
  // Both views of the same type, and alive for the call.
  void CopyValue(FieldValue source, FieldValue target);

 private:
  class Collector;
  class Giver;
  struct Seen {
    FieldValue value;
    uint32_t snapshot;  // NONE: read in place
  };
  static constexpr uint32_t NONE = UINT32_MAX;

  template <class WalkSource, class WalkTarget>
  void CopyWalks(const void* sourceBytes, size_t size, WalkSource walkSource, WalkTarget walkTarget);
  void GiveSeen(size_t index, FieldValue target);

  const CloneMap& map_;
  // Fields seen in the sources being copied, innermost record last.
  std::vector<Seen> seen_;
  std::vector<FieldSnapshot> snapshots_;
};

// One-off forms of the above.
void CloneFields(Component& source, Component& target, const CloneMap& map);
void CloneValue(FieldValue source, FieldValue target, const CloneMap& map);

}  // namespace ml
