// Dresses a background mesh with one material picked at random from its list.
#pragma once

#include <memory>
#include <vector>

#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "scene/Registry.h"

namespace Vantor {

class RandomBG : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Material>> bgMar;
  engine::Handle<engine::MeshRenderer> mesh;

  static void Describe(engine::TypeBuilder<RandomBG>& t);

 protected:
  void OnBegin() override;
};

}  // namespace Vantor
