/*
 * Casts a flat fan of rays, keeps what they struck, and draws that same fan as a mesh. OnTick
 * fills _hits through CastFan, which may also hand the result to a matching cone on the first
 * child; OnLateTick turns the hits into vertices and picks the material for the status. The sight
 * queries read _hits too, so they answer for the latest cast. _castFrame keeps a cone that was
 * handed a fan from casting again in the same frame.
 */
#include "modes/stealth/LineOfSight.h"

#include "math/Quat.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderSystem.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace engine {

void FieldCodec<Vantor::Stealth::LayerMask>::Load(const nlohmann::json& j,
                                                  Vantor::Stealth::LayerMask& v,
                                                  LoadContext& ctx) {
  // Going through int64_t lets a negative number keep its bits: -1 becomes 0xFFFFFFFF, every
  // layer.
  if (j.is_number_integer()) {
    v.value = static_cast<uint32_t>(j.get<int64_t>());
    return;
  }
  if (!j.is_array()) ctx.Fail("expected a list of layer names or a number");
  // The names combine into one mask, so layers 3 and 5 give 8 + 32 = 40. An empty list leaves 0,
  // and the rays then strike nothing.
  uint32_t mask = 0;
  for (const auto& name : j) {
    if (!name.is_string()) ctx.Fail("expected a list of layer names");
    const int layer = Layers::NameToLayer(name.get<std::string>());
    if (layer < 0) ctx.Fail("'" + name.get<std::string>() + "' is not a layer");
    mask |= 1u << layer;
  }
  v.value = mask;
}

}  // namespace engine

namespace Vantor::Stealth {

using engine::RaycastHit;
using engine::Vec3;

void LineOfSight::Describe(engine::TypeBuilder<LineOfSight>& t) {
  t.Field("_quality", &LineOfSight::_quality)
      .Field("_maxAngle", &LineOfSight::_maxAngle)
      .Field("_maxDistance", &LineOfSight::_maxDistance)
      .Field("_cullingMask", &LineOfSight::_cullingMask)
      .Field("_idle", &LineOfSight::_idle)
      .Field("_suspicious", &LineOfSight::_suspicious)
      .Field("_alerted", &LineOfSight::_alerted)
      .Field("_currentStatus", &LineOfSight::_currentStatus)
      .Field("_displayRaysInEditor", &LineOfSight::_displayRaysInEditor)
      .Method("OffCheckPlayer", &LineOfSight::OffCheckPlayer);
}

bool LineOfSight::SeeByTag(std::string_view tagName) const {
  for (const RaycastHit& hit : _hits) {
    const engine::Collider* c = hit.collider();
    if (c && c->gameObject().tag == tagName) return true;
  }
  return false;
}

// The changed mask also makes SameFanAs fail for a child cone with a different mask, so that child
// goes on casting for itself.
void LineOfSight::OffCheckPlayer() {
  // The layer number of "Default" as a mask: no layer at all.
  _cullingMask.value = static_cast<uint32_t>(std::max(0, engine::Layers::NameToLayer("Default")));
}

// With 4 rays per degree over 90 degrees, ray 0 sits at -45, ray 180 at 0 and ray 359 at 44.75.
// The division needs _quality above zero; RayCount gives no rays otherwise.
float LineOfSight::RayAngle(int i) const {
  // Each angle from the start, not a running sum, so the last ray sits exactly one step short.
  return -_maxAngle * 0.5f + static_cast<float>(i) / static_cast<float>(_quality);
}

void LineOfSight::OnBegin() {
  _hits.clear();
  _meshRenderer = GetComponent<engine::MeshRenderer>();
  _mesh = GetComponent<engine::MeshFilter>();
  ApplyMaterial();
}

void LineOfSight::OnTick() {
  if (_castFrame == world().frameCount()) return;  // the parent cone already cast for us
  CastFan();
}

void LineOfSight::OnLateTick() { UpdateMesh(); }

// The comparison is exact, so the slightest offset or turn makes the child cast its own fan.
// Forward and up together settle the whole orientation.
bool LineOfSight::SameFanAs(const LineOfSight& o) const {
  if (_quality != o._quality || _maxAngle != o._maxAngle || _maxDistance != o._maxDistance ||
      _cullingMask.value != o._cullingMask.value)
    return false;
  const engine::Transform& a = transform();
  const engine::Transform& b = o.transform();
  return a.position() == b.position() && a.forward() == b.forward() && a.up() == b.up();
}

void LineOfSight::AdoptFan(const LineOfSight& from) {
  _hits.assign(from._hits.begin(), from._hits.end());
  _castFrame = world().frameCount();
}

void LineOfSight::CastFan() {
  const int n = RayCount();
  _castFrame = world().frameCount();
  _hits.resize(static_cast<size_t>(n));
  _directions.resize(static_cast<size_t>(n));
  // Without rays _hits is now empty: the queries find nothing and UpdateMesh leaves the mesh as it
  // was.
  if (n == 0) return;
  const engine::Transform& t = transform();
  const Vec3 origin = t.position();
  const Vec3 forward = t.forward();
  const Vec3 up = t.up();
  for (int i = 0; i < n; ++i)
    _directions[i] = engine::Quat::AngleAxis(RayAngle(i), up) * forward;
  engine::Physics::RaycastFan(origin, _directions.data(), _directions.size(), _maxDistance,
                              _cullingMask.value, engine::QueryTriggers::Collide, _hits.data());
  // A miss gets an end point at full length, because the mesh needs a vertex for each ray.
  for (int i = 0; i < n; ++i)
    if (!_hits[i].hitCollider) _hits[i].point = origin + _directions[i] * _maxDistance;

  // The alert cone on the first child usually looks exactly where this one does.
  if (t.childCount() > 0) {
    // If the child has already ticked this frame, its own hits are simply overwritten; if not, the
    // frame stamp makes its OnTick skip the cast.
    LineOfSight* child = t.GetChild(0)->gameObject().GetComponent<LineOfSight>();
    if (child && child->IsActiveAndEnabled() && child->SameFanAs(*this)) child->AdoptFan(*this);
  }

  if (_displayRaysInEditor && engine::World::HasCurrent()) {
    engine::DebugDraw& dbg = engine::RenderSystem::Of(world()).debugDraw();
    if (dbg.enabled()) {
      const engine::Color cyan{0, 1, 1, 1};
      for (const RaycastHit& hit : _hits) {
        dbg.AddLine(origin, hit.point, cyan);
        if (hit.hitCollider) dbg.AddCircle(hit.point, 0.04f, cyan, 8);
      }
    }
  }
}

void LineOfSight::UpdateMesh() {
  if (_hits.empty()) return;
  engine::MeshFilter* filter = _mesh.Get();
  if (!filter) return;
  engine::Mesh& mesh = filter->mesh();
  const size_t n = _hits.size();
  // The triangles depend only on the number of rays, so they are rebuilt only when that changes;
  // otherwise just the positions and UVs move.
  const bool rebuild = mesh.vertices().size() != n + 1;
  if (rebuild) {
    mesh.Clear();
    _vertices.assign(n + 1, Vec3{});
    _uv.assign(n + 1, engine::Vec2{});
    // Vertex 0 is the tip and each neighbouring pair of rays spans one triangle: 360 rays give 361
    // vertices, 359 triangles and 1077 indices. A single ray gives no triangle.
    _triangles.assign(n >= 1 ? 3 * n - 3 : 0, 0);
    for (size_t i = 0; i + 1 < n; ++i) {
      _triangles[3 * i] = 0;
      _triangles[3 * i + 1] = static_cast<int>(i + 1);
      _triangles[3 * i + 2] = static_cast<int>(i + 2);
    }
  }
  // Hits are in world space while the mesh is drawn under this transform, so each point is brought
  // back to local space; the tip is then the local origin.
  const engine::Mat4 toLocal = transform().worldToLocalMatrix();
  _vertices[0] = Vec3{};
  for (size_t i = 0; i < n; ++i) _vertices[i + 1] = toLocal.MultiplyPoint(_hits[i].point);
  for (size_t i = 0; i <= n; ++i) _uv[i] = {_vertices[i].x, _vertices[i].z};
  mesh.UpdateVertices(_vertices.data(), _vertices.size());
  mesh.UpdateUV(_uv.data(), _uv.size());
  if (rebuild) mesh.SetTriangles(_triangles);
  ApplyMaterial();
}

void LineOfSight::ApplyMaterial() {
  engine::MeshRenderer* r = _meshRenderer.Get();
  if (!r) return;
  // A status without a material keeps the one already shown. UpdateMesh calls this after each
  // update, which is how a SetStatus becomes visible.
  const std::shared_ptr<const engine::Material>& m = _currentStatus == Status::Alerted ? _alerted
                                                     : _currentStatus == Status::Suspicious
                                                         ? _suspicious
                                                         : _idle;
  if (m && r->sharedMaterial() != m.get()) r->SetSharedMaterial(m);
}

}  // namespace Vantor::Stealth

ENGINE_COMPONENT(Vantor::Stealth::LineOfSight)
