// Generic pool of object copies keyed by their template. The records live on the scene
// object "ObjectPool" (found, or made on first use), so they go with the scene.
#pragma once

#include "scene/GameObject.h"
#include "scene/Object.h"

namespace engine {

class World;

namespace ObjectPool {

// Registers a pool for `tpl` and fills it with `size` inactive copies under the holder.
// A null template, or one that has a pool already, is left alone.
void CreatePool(GameObject* tpl, int size);
// An instance under `parent` at local origin with identity rotation, switched on. Idle
// copies are reused first; an empty pool makes a fresh copy. Without a pool the copy is
// made the same way but not recorded.
GameObject& Spawn(GameObject& tpl, Transform* parent);
// Gives a handed-out instance back (idle, inactive, under the holder); destroys anything else.
void Recycle(GameObject& object);
bool IsSpawned(const GameObject& object);
bool HasPool(const GameObject& tpl);
// Idle copies waiting in the pool of `tpl` (0 without a pool).
int IdleCount(const GameObject& tpl);
// The holder object "ObjectPool".
GameObject& Holder();

}  // namespace ObjectPool
}  // namespace engine
