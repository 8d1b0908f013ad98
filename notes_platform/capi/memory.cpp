#include "notes_platform/capi/memory.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "notes_platform/capi/memory_block.h"

namespace nnotes::memory {

Block::Block(std::size_t size, DHANDLE owner)
    : size(size), owner(owner), bytes(new std::byte[size == 0 ? 1 : size]()) {}

namespace {

// Where the live blocks lie, for bound checks on addresses that callers hand back to us.
struct Extent {
  std::size_t length;
  DHANDLE handle;
  DHANDLE owner;
};

struct Registry {
  std::mutex mutex;
  std::map<std::uintptr_t, Extent> extents;  // by start address
};

Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

std::uintptr_t startOf(Block& block) {
  return reinterpret_cast<std::uintptr_t>(block.data());
}

}  // namespace

STATUS allocateFilled(const void* data, std::size_t size, DHANDLE* handle, DHANDLE owner);

std::shared_ptr<Block> findBlock(DHANDLE handle) {
  return HandleTable::instance().get<Block>(handle, HandleKind::Memory);
}

STATUS allocate(std::size_t size, DHANDLE* handle, DHANDLE owner) {
  return allocateFilled(nullptr, size, handle, owner);
}

STATUS allocateCopy(const void* data, std::size_t size, DHANDLE* handle, DHANDLE owner) {
  if (!data && size > 0) {
    if (handle) *handle = NULLHANDLE;
    return ERR_BAD_PARAM;
  }
  return allocateFilled(data, size, handle, owner);
}

STATUS allocateFilled(const void* data, std::size_t size, DHANDLE* handle, DHANDLE owner) {
  if (!handle) return ERR_BAD_PARAM;
  *handle = NULLHANDLE;
  std::shared_ptr<Block> block;
  try {
    block = std::make_shared<Block>(size, owner);
  } catch (const std::bad_alloc&) {
    return ERR_MEMORY;
  }
  // Filled before it has a handle: once it has one, another thread may free it (its owner closed).
  if (data && size > 0) std::memcpy(block->data(), data, size);
  DHANDLE h = HandleTable::instance().add(HandleKind::Memory, block);
  if (h == NULLHANDLE) return ERR_MEMORY;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.extents[startOf(*block)] = Extent{size, h, owner};
  }
  *handle = h;
  return NOERROR;
}

void* address(DHANDLE handle) {
  auto block = findBlock(handle);
  return block ? block->data() : nullptr;
}

std::optional<std::size_t> sizeOf(DHANDLE handle) {
  auto block = findBlock(handle);
  if (!block) return std::nullopt;
  return block->size;
}

STATUS release(DHANDLE handle, bool ownerMayFree) {
  auto block = findBlock(handle);
  if (!block) return ERR_INVALID_HANDLE;
  if (block->owner != NULLHANDLE && !ownerMayFree) return ERR_HANDLE_OWNED;
  if (!HandleTable::instance().remove(handle, HandleKind::Memory)) return ERR_INVALID_HANDLE;
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.extents.erase(startOf(*block));
  return NOERROR;
}

std::size_t releaseOwnedBy(DHANDLE owner) {
  if (owner == NULLHANDLE) return 0;
  std::vector<DHANDLE> owned;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& [start, extent] : r.extents)
      if (extent.owner == owner) owned.push_back(extent.handle);
  }
  std::size_t freed = 0;
  for (DHANDLE h : owned)
    if (release(h, true) == NOERROR) ++freed;
  return freed;
}

std::optional<std::size_t> bytesAvailableAt(const void* address) {
  auto at = reinterpret_cast<std::uintptr_t>(address);
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.extents.upper_bound(at);
  if (it == r.extents.begin()) return std::nullopt;
  --it;
  // The end itself still belongs to the block: a reader that has reached it has nothing left to read.
  if (at - it->first > it->second.length) return std::nullopt;
  return it->second.length - (at - it->first);
}

std::size_t liveCount() {
  return HandleTable::instance().count(HandleKind::Memory);
}

}  // namespace nnotes::memory
