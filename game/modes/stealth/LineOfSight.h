// A vision cone: every frame a fan of rays from the object along its forward axis, turned
// about its up axis, and after all updates a flat fan mesh through the rays' ends, drawn
// with the material of the cone's status.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "physics/RaycastHit.h"
#include "render/Material.h"
#include "scene/Component.h"
#include "scene/Registry.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Vantor::Stealth {

// Layers a cone's rays can strike. Content lists layer names, or gives the bits as a number.
struct LayerMask {
  uint32_t value = 0xFFFFFFFFu;
};

class LineOfSight : public engine::Component {
 public:
  enum class Status { Idle = 0, Suspicious = 1, Alerted = 2 };

  int _quality = 4;     // rays per degree
  int _maxAngle = 90;   // degrees
  float _maxDistance = 15;
  LayerMask _cullingMask;
  std::shared_ptr<const engine::Material> _idle, _suspicious, _alerted;
  Status _currentStatus = Status::Idle;
  bool _displayRaysInEditor = false;

  static void Describe(engine::TypeBuilder<LineOfSight>& t);

  void SetStatus(Status status) { _currentStatus = status; }
  Status GetStatus() const { return _currentStatus; }
  // A ray of this frame's fan struck an object tagged `tagName`.
  bool SeeByTag(std::string_view tagName) const;
  // `predicate(hit)` holds for a ray that struck something.
  template <class F>
  bool SeeByFunction(F&& predicate) const {
    for (const engine::RaycastHit& hit : _hits)
      if (hit.hitCollider && predicate(hit)) return true;
    return false;
  }
  // From now on the rays strike nothing: the cone reaches its full length and sees no one.
  void OffCheckPlayer();

  // This frame's rays in fan order; a miss has no collider and ends at full length.
  const std::vector<engine::RaycastHit>& hits() const { return _hits; }
  int RayCount() const { return _quality > 0 && _maxAngle > 0 ? _quality * _maxAngle : 0; }
  // Ray i's angle from the forward axis, in degrees.
  float RayAngle(int i) const;
  // Casts the fan now (OnTick does this every frame).
  void CastFan();
  // Rebuilds the mesh from this frame's fan now (OnLateTick does this every frame).
  void UpdateMesh();

 protected:
  void OnBegin() override;
  void OnTick() override;
  void OnLateTick() override;

 private:
  bool SameFanAs(const LineOfSight& other) const;
  void AdoptFan(const LineOfSight& from);
  void ApplyMaterial();

  std::vector<engine::RaycastHit> _hits;
  std::vector<engine::Vec3> _directions;
  std::vector<engine::Vec3> _vertices;
  std::vector<engine::Vec2> _uv;
  std::vector<int> _triangles;
  engine::Handle<engine::MeshRenderer> _meshRenderer;
  engine::Handle<engine::MeshFilter> _mesh;
  uint64_t _castFrame = ~0ull;
};

}  // namespace Vantor::Stealth

namespace engine {
template <>
struct FieldCodec<Vantor::Stealth::LayerMask> {
  static void Load(const nlohmann::json& j, Vantor::Stealth::LayerMask& v, LoadContext& ctx);
  static void Copy(const Vantor::Stealth::LayerMask& s, Vantor::Stealth::LayerMask& d,
                   CopyContext&) {
    d = s;
  }
};
template <>
struct EnumNames<Vantor::Stealth::LineOfSight::Status> {
  using S = Vantor::Stealth::LineOfSight::Status;
  static constexpr std::pair<S, const char*> values[] = {
      {S::Idle, "Idle"}, {S::Suspicious, "Suspicious"}, {S::Alerted, "Alerted"}};
};
}  // namespace engine
