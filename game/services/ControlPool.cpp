/*
 * Builds a pool for each catalogue row when the component begins, then serves requests by looking
 * up the row for a type and spawning its template under the caller's object. The Transform
 * overloads forward to the GameObject ones, so lookup, error logging and recycling each live in
 * one place.
 */
#include "services/ControlPool.h"

#include <string>

#include "core/Log.h"
#include "scene/ObjectPool.h"

namespace Vantor {

void ControlPool::Describe(engine::TypeBuilder<ControlPool>& t) {
  t.Field("listPool", &ControlPool::listPool);
}

void ControlPool::OnBegin() { CreateObjectPoolInGame(); }

void ControlPool::CreateObjectPoolInGame() {
  for (const ItemPool& row : listPool) {
    engine::GameObject* tpl = row.go.Get();
    if (tpl && engine::ObjectPool::IsSpawned(*tpl)) continue;
    engine::ObjectPool::CreatePool(tpl, row.number);
  }
}

int ControlPool::GetIndexPool(POOL_TYPE type) const {
  // The first matching row wins; a later row with the same type is pooled but not reached through
  // this lookup.
  for (size_t i = 0; i < listPool.size(); ++i)
    if (listPool[i].type == type) return static_cast<int>(i);
  // Row 0 stands in for an unlisted type, and is also returned for an empty list, so the caller
  // must check the index before using it.
  return 0;
}

engine::GameObject* ControlPool::CreatePoolByType(engine::GameObject& parentObject,
                                                  POOL_TYPE type) {
  int index = GetIndexPool(type);
  engine::GameObject* tpl =
      index < static_cast<int>(listPool.size()) ? listPool[index].go.Get() : nullptr;
  // Reached when the list is empty (index 0 is not below size 0) or when the chosen row's template
  // handle is empty.
  if (!tpl) {
    engine::Log::Error("ControlPool on '" + gameObject().name +
                       "': no effect template for pool type " +
                       std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  engine::GameObject& spawned = engine::ObjectPool::Spawn(*tpl, &parentObject.transform());
  spawned.SetActive(true);
  return &spawned;
}

engine::Transform* ControlPool::CreatePoolByType(engine::Transform& parentObject, POOL_TYPE type) {
  engine::GameObject* spawned = CreatePoolByType(parentObject.gameObject(), type);
  return spawned ? &spawned->transform() : nullptr;
}

void ControlPool::Remove(engine::GameObject& poolObject) {
  engine::ObjectPool::Recycle(poolObject);
}

void ControlPool::Remove(engine::Transform& poolObject) { Remove(poolObject.gameObject()); }

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::ControlPool)
