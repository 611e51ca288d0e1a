/*
 * Picks one material when the component begins and puts it on the mesh; with no mesh or an empty
 * list it logs an error and changes nothing.
 */
#include "services/RandomBG.h"

#include "core/Log.h"
#include "core/Random.h"

namespace Vantor {

void RandomBG::Describe(engine::TypeBuilder<RandomBG>& t) {
  t.Field("bgMar", &RandomBG::bgMar).Field("mesh", &RandomBG::mesh);
}

void RandomBG::OnBegin() {
  engine::MeshRenderer* renderer = mesh.Get();
  if (!renderer || bgMar.empty()) {
    engine::Log::Error("RandomBG on '" + gameObject().name + "': needs a mesh and materials");
    return;
  }
  // Both bounds are included, hence the -1: three materials give 0 to 2.
  const int index = engine::Random::RangeInt(0, static_cast<int>(bgMar.size()) - 1);
  renderer->SetSharedMaterial(bgMar[index]);
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::RandomBG)
