// The play scene's effect pool: a catalogue of effect templates keyed by POOL_TYPE, each
// pre-copied when the pool starts, handed out under a parent and given back when done.
#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "scene/Registry.h"
#include "services/ItemPool.h"
#include "services/POOL_TYPE.h"

namespace Vantor {

class ControlPool : public Singleton<ControlPool> {
 public:
  std::vector<ItemPool> listPool;

  static void Describe(engine::TypeBuilder<ControlPool>& t);

  // Builds a pool for every catalogue row; rows whose template has one already are skipped.
  void CreateObjectPoolInGame();
  // One switched-on instance of the template for `type` (the first row's template when no row
  // has that type) at the parent's origin. Null, logged, only when the catalogue has no usable
  // row for it.
  engine::GameObject* CreatePoolByType(engine::GameObject& parentObject, POOL_TYPE type);
  engine::Transform* CreatePoolByType(engine::Transform& parentObject, POOL_TYPE type);
  // Gives an instance back to its pool; anything the pool did not hand out is destroyed.
  void Remove(engine::GameObject& poolObject);
  void Remove(engine::Transform& poolObject);

 protected:
  void OnBegin() override;

 private:
  int GetIndexPool(POOL_TYPE type) const;
};

}  // namespace Vantor
