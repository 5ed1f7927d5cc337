#include "engine/core/ObjectPool.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ML_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ML_POOL_BYPASS 1
#endif
#endif
#ifndef ML_POOL_BYPASS
#define ML_POOL_BYPASS 0
#endif

namespace ml {
namespace {

constexpr size_t CLASS_COUNT = ObjectPool::MAX_SIZE / ObjectPool::GRANULE;
constexpr size_t SLAB_BYTES = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  FreeBlock* heads[CLASS_COUNT] = {};
  std::vector<void*> slabs;
};

// Made on first use and never destroyed: objects may outlive static
// destruction (a world owned by a static), and the slabs stay reachable
// for leak checkers.
Lists* g_pool = nullptr;

size_t ClassOf(size_t size) { return (size + ObjectPool::GRANULE - 1) / ObjectPool::GRANULE - 1; }

// Carves a new slab into blocks of one class and puts them on its list.
void Refill(Lists& pool, FreeBlock*& head, size_t blockSize) {
  const size_t count = SLAB_BYTES / blockSize;
  char* slab = static_cast<char*>(::operator new(count* blockSize));
  pool.slabs.push_back(slab);
  for (size_t i = count; i-- > 0;) {
    auto* b = reinterpret_cast<FreeBlock*>(slab + i * blockSize);
    b->next = head;
    head = b;
  }
}

}  // namespace

void* ObjectPool::Allocate(size_t size) {
  if (ML_POOL_BYPASS || size == 0 || size > MAX_SIZE) return ::operator new(size);
  if (!g_pool) g_pool = new Lists;
  const size_t c = ClassOf(size);
  FreeBlock*& head = g_pool->heads[c];
  if (!head) Refill(*g_pool, head, (c + 1) * GRANULE);
  FreeBlock* b = head;
  head = b->next;
  return b;
}

void ObjectPool::Free(void* p, size_t size) noexcept {
  if (!p) return;
  if (ML_POOL_BYPASS || size == 0 || size > MAX_SIZE) {
    ::operator delete(p);
    return;
  }
  // Only pooled blocks get here, so the pool exists.
  FreeBlock*& head = g_pool->heads[ClassOf(size)];
  auto* b = static_cast<FreeBlock*>(p);
  b->next = head;
  head = b;
}

}  // namespace ml
