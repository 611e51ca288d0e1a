/*
 * Lends out copies of template objects and takes them back for reuse. Each copy moves between two
 * tables on the holder object: a queue of idle copies per template, and a map from each handed-out
 * instance to its template. Spawn moves a copy from the first to the second, and Recycle moves it
 * back.
 */
#include "scene/ObjectPool.h"

#include <deque>
#include <unordered_map>

#include "scene/World.h"

namespace engine {

namespace {

// Index 2 with generation 3 packs to 0x200000003, so an object that reuses a slot never matches
// its predecessor's records.
uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

// The pool's records, kept on the holder so a scene reload clears them.
class PoolRecords : public Component {
 public:
  std::unordered_map<uint64_t, std::deque<Handle<GameObject>>> idle;      // template → idle
  std::unordered_map<uint64_t, Handle<GameObject>> spawned;               // instance → template
};

Handle<GameObject> g_holder;

PoolRecords& Records() {
  GameObject& h = ObjectPool::Holder();
  auto* r = h.GetComponent<PoolRecords>();
  return r ? *r : *h.AddComponent<PoolRecords>();
}

// A copy that starts switched off, whatever the template's own state.
GameObject& InactiveCopy(GameObject& tpl, Transform* parent) {
  bool was = tpl.activeSelf();
  tpl.SetActive(false);
  GameObject& copy = World::Current().Instantiate(tpl, parent);
  tpl.SetActive(was);
  return copy;
}

void Place(GameObject& o, Transform* parent) {
  o.transform().SetParent(parent, false);
  o.transform().SetLocalPosition(Vec3::Zero());
  o.transform().SetLocalRotation(Quat::Identity());
}

}  // namespace

namespace ObjectPool {

GameObject& Holder() {
  // A holder waiting to be destroyed still resolves through its handle, so it is ruled out
  // explicitly.
  if (GameObject* h = g_holder.Get(); h && !h->IsDestroyPending()) return *h;
  World& w = World::Current();
  GameObject* found = nullptr;
  for (Transform* r : w.Roots())
    if (r->gameObject().name == "ObjectPool" && !r->gameObject().IsDestroyPending()) {
      found = &r->gameObject();
      break;
    }
  if (!found) found = &w.CreateObject("ObjectPool");
  g_holder = found;
  return *found;
}

void CreatePool(GameObject* tpl, int size) {
  if (!tpl) return;
  PoolRecords& rec = Records();
  uint64_t key = Key(tpl->Id());
  if (rec.idle.count(key)) return;
  auto& list = rec.idle[key];
  Transform* holder = &Holder().transform();
  for (int i = 0; i < size; ++i) list.emplace_back(&InactiveCopy(*tpl, holder));
}

GameObject& Spawn(GameObject& tpl, Transform* parent) {
  PoolRecords& rec = Records();
  auto it = rec.idle.find(Key(tpl.Id()));
  GameObject* instance = nullptr;
  if (it != rec.idle.end()) {
    auto& list = it->second;
    // Copies destroyed while idle read as null; they are dropped until a live one turns up.
    while (!list.empty() && !instance) {
      instance = list.front().Get();
      list.pop_front();
    }
  }
  if (!instance) instance = &InactiveCopy(tpl, parent);
  Place(*instance, parent);
  instance->SetActive(true);
  // Recorded only for pooled templates; this entry is what later makes Recycle keep the instance
  // instead of destroying it.
  if (it != rec.idle.end()) rec.spawned[Key(instance->Id())] = &tpl;
  return *instance;
}

void Recycle(GameObject& object) {
  PoolRecords& rec = Records();
  auto it = rec.spawned.find(Key(object.Id()));
  // Covers both an object with no record and one whose template is gone, which has no queue to
  // return to.
  if (it == rec.spawned.end() || !it->second) {
    if (it != rec.spawned.end()) rec.spawned.erase(it);
    World::Current().Destroy(object);
    return;
  }
  rec.idle[Key(it->second.Id())].emplace_back(&object);
  rec.spawned.erase(it);
  object.transform().SetParent(&Holder().transform(), false);
  object.SetActive(false);
}

bool IsSpawned(const GameObject& object) {
  return Records().spawned.count(Key(object.Id())) > 0;
}

bool HasPool(const GameObject& tpl) { return Records().idle.count(Key(tpl.Id())) > 0; }

int IdleCount(const GameObject& tpl) {
  auto& idle = Records().idle;
  auto it = idle.find(Key(tpl.Id()));
  if (it == idle.end()) return 0;
  int n = 0;
  // Destroyed copies stay queued until Spawn reaches them, so the queue's size could overstate the
  // count.
  for (auto& h : it->second) n += h ? 1 : 0;
  return n;
}

}  // namespace ObjectPool
}  // namespace engine
