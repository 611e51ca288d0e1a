/*
 * Keeps a box's size and passes half of it, with the centre and world matrix, to
 * PlaneShapes::AddBox; size changes are reported through ShapeChanged.
 */
#include "physics/BoxCollider.h"

#include "scene/Transform.h"

namespace engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(Vec3 s) {
  size_ = s;
  ShapeChanged();
}

void BoxCollider::BuildPlaneShapes(std::vector<PlaneShape>& out) const {
  PlaneShapes::AddBox(transform().localToWorldMatrix(), center_, size_ * 0.5f, out);
}

ENGINE_COMPONENT(BoxCollider)

}  // namespace engine
