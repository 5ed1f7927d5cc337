#include "engine/reflect/CloneMap.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace ml {
namespace {

constexpr size_t MIN_CAPACITY = 16;

// Objects are heap blocks: the low bits carry no information, the
// multiplication spreads the rest over the table.
size_t HashOf(const Object* o) {
  const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o));
  return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 16);
}

}  // namespace

void CloneMap::Reserve(size_t count) {
  // Kept at most half full, so probes stay short.
  const size_t wanted = std::bit_ceil(std::max(MIN_CAPACITY, count * 2));
  if (wanted > slots_.size()) Grow(wanted);
}

size_t CloneMap::IndexOf(const Object* o) const {
  const size_t mask = slots_.size() - 1;
  size_t i = HashOf(o) & mask;
  while (slots_[i].from && slots_[i].from != o) i = (i + 1) & mask;
  return i;
}

void CloneMap::Add(const Object* from, Object* to) {
  if (!from) return;
  if ((size_ + 1) * 2 > slots_.size()) Grow(std::max(MIN_CAPACITY, slots_.size() * 2));
  Slot& s = slots_[IndexOf(from)];
  if (!s.from) ++size_;
  s = {from, to};
}

Object* CloneMap::Find(const Object* o) const {
  if (!o || slots_.empty()) return nullptr;
  const Slot& s = slots_[IndexOf(o)];
  return s.from ? s.to : nullptr;
}

Object* CloneMap::Remap(Object* o) const {
  if (!o) return nullptr;
  const Slot* s = slots_.empty() ? nullptr : &slots_[IndexOf(o)];
  return s && s->from ? s->to : o;
}

void CloneMap::Grow(size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  for (const Slot& s : old)
    if (s.from) slots_[IndexOf(s.from)] = s;
}

}  // namespace ml
