#include "engine/core/Object.h"

#include <vector>

namespace ml {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// The process-wide id space of engine objects; slot 0 stands for none.
struct ObjectTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeList;
  uint32_t live = 0;

  ObjectId Add(Object* o) {
    uint32_t index;
    if (!freeList.empty()) {
      index = freeList.back();
      freeList.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back({});
    }
    slots[index].object = o;
    ++live;
    return {index, slots[index].generation};
  }

  void Remove(ObjectId id) {
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;
    freeList.push_back(id.index);
    --live;
  }
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() { Table().Remove(id_); }

bool Object::IsAlive(ObjectId id) { return Resolve(id) != nullptr; }

Object* Object::Resolve(ObjectId id) {
  const ObjectTable& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

uint32_t Object::LiveCount() { return Table().live; }

}  // namespace ml
