#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/reflect/CloneMap.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

struct FieldSnapshot;

// Copies serialized fields between two objects of the same type: values,
// lists and records deeply, references remapped through a CloneMap.
// Fields are matched by visiting order and kind, and each is written while
// the target is being visited, so a Fields() may convert through
// temporaries and may visit fields that depend on values already given.
// Only the target is walked as long as every field it lists lies in its
// own bytes: the source's field is the one at the same place in the
// source. The first field listed elsewhere (a temporary) has the source
// walked once, and it and every later such field take the value the
// source listed at the same position. Scratch space is kept between
// calls, so one cloner serves a whole tree.
class FieldCloner {
 public:
  explicit FieldCloner(const CloneMap& map);
  ~FieldCloner();
  FieldCloner(const FieldCloner&) = delete;
  FieldCloner& operator=(const FieldCloner&) = delete;

  // `type` is the components' registered type (null when unregistered:
  // every field is then taken from a walk of the source).
  void CopyFields(Component& source, Component& target, const ComponentRegistry::TypeInfo* type);
  // Both views of the same type, and alive for the call.
  void CopyValue(FieldValue source, FieldValue target);

 private:
  class Collector;
  class Mirror;
  struct Seen {
    FieldValue value;
    uint32_t snapshot;  // NONE: read in place
  };
  static constexpr uint32_t NONE = UINT32_MAX;
  // One object's Fields() call, without a callable object per copy.
  struct Walk {
    void (*visit)(void* owner, FieldVisitor& f);
    void* owner;
  };

  // `sourceBytes` and `targetBytes` start `size` bytes of two objects of
  // one type (size 0: no field is known to lie in place).
  void CopyWalks(const void* sourceBytes, const void* targetBytes, size_t size, Walk source, Walk target);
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
