// One row of the effect catalogue: which template a pool type hands out, and how many copies
// are made before play.
#pragma once

#include "scene/FieldCodec.h"
#include "scene/GameObject.h"
#include "services/POOL_TYPE.h"

namespace Vantor {

struct ItemPool {
  POOL_TYPE type = POOL_TYPE::DYNAMIC;
  int number = 0;
  engine::Handle<engine::GameObject> go;

  ItemPool() = default;
  ItemPool(POOL_TYPE poolType, int count, engine::Handle<engine::GameObject> tpl);

  static void Describe(engine::RecordBuilder<ItemPool>& b);
};

}  // namespace Vantor
