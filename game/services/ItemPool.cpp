/*
 * Fills one catalogue row and registers its three fields by name, so that rows can be described as
 * data.
 */
#include "services/ItemPool.h"

namespace Vantor {

ItemPool::ItemPool(POOL_TYPE poolType, int count, engine::Handle<engine::GameObject> tpl)
    : type(poolType), number(count), go(tpl) {}

void ItemPool::Describe(engine::RecordBuilder<ItemPool>& b) {
  b.Add("type", &ItemPool::type).Add("number", &ItemPool::number).Add("go", &ItemPool::go);
}

}  // namespace Vantor
