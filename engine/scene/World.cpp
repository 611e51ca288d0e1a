/*
 * Frame drives systems, physics steps, ticks and routines in a fixed order over per-entry lists of
 * components. Activation puts components into those lists and queues their first OnBegin;
 * deactivation only blanks their slots. Destroys of scene objects and scene loads are queued
 * during the frame and carried out after rendering, followed by a compaction of the lists. User
 * entries can change the tree at almost any point, so the code sets its flags before calling them
 * and checks state again afterwards.
 */
#include "scene/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Assert.h"
#include "core/Trace.h"
#include "scene/Registry.h"
#include "scene/Templates.h"

namespace engine {

namespace {
World* g_current = nullptr;

// "engine::PhysicsSystem" rather than the compiler's mangled name, for the profile's table.
std::string Demangled(const char* mangled) {
  int status = 0;
  // The demangler returns a malloc'd buffer, or null on failure; free accepts both, and the
  // mangled name is the fallback.
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return out;
}
}  // namespace

// Worlds nest: each remembers the one it replaced and the destructor puts that back, so they must
// be destroyed in reverse order of creation.
World::World() : previous_(g_current) { g_current = this; }

World::~World() {
  tearingDown_ = true;
  // Everything goes with its entries called, as on a scene unload; then the systems.
  while (!roots_.empty()) DestroyNow(roots_.back()->gameObject());
  while (!detachedRoots_.empty()) DestroyNow(detachedRoots_.back()->gameObject());
  routines_.Clear();
  objects_.clear();
  systems_.clear();
  g_current = previous_;
}

void World::Restart() {
  while (!roots_.empty()) DestroyNow(roots_.back()->gameObject());
  // Entries run by the destroys above may have queued further ones; these must finish while the
  // systems still exist.
  FlushDestroys();
  routines_.Clear();
  pendingStart_.clear();
  // Deactivation left null slots in the entry lists, and this removes them before the next frame.
  CompactActive();
  systems_.clear();
  timeSettings_ = {};
  sceneName_.clear();
  pendingScene_.clear();
  time_ = unscaledTime_ = levelLoadTime_ = 0;
  delta_ = unscaledDelta_ = accumulator_ = 0;
  timeScale_ = 1;
  frame_ = 0;
  inPhysics_ = false;
}

World& World::Current() {
  VANTOR_ASSERT(g_current, "no world is running");
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// --- objects -------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, bool inScene) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this));
  GameObject& o = *obj;
  o.name = std::move(name);
  o.inScene_ = inScene;
  // The object's own slot in objects_, which lets DestroyNow remove it without a search.
  o.storageIndex_ = objects_.size();
  objects_.push_back(std::move(obj));
  auto t = std::unique_ptr<Transform>(new Transform());
  t->owner_ = &o;
  // Marked as created and started from the outset, so a transform never gets these lifecycle
  // calls.
  t->created_ = t->started_ = true;
  o.transform_ = t.get();
  o.components_.push_back(std::move(t));
  (inScene ? roots_ : detachedRoots_).push_back(o.transform_);
  return o;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  GameObject& o = NewObject(std::move(name), true);
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

GameObject& World::CreateDetached(std::string name) { return NewObject(std::move(name), false); }

void World::AttachToScene(GameObject& root, Transform* parent, bool keepWorld, const Vec3* worldPos,
                          const Quat* worldRot) {
  // A tree already in the scene is only moved; SetParent handles any change of its active state.
  if (root.inScene_) {
    root.transform().SetParent(parent, keepWorld);
    if (worldPos) root.transform().SetPosition(*worldPos);
    if (worldRot) root.transform().SetRotation(*worldRot);
    return;
  }
  Transform& t = root.transform();
  if (t.parent_) {
    auto& s = t.parent_->children_;
    s.erase(std::find(s.begin(), s.end(), &t));
    t.parent_ = nullptr;
    Transform::HierarchyChanged();
  } else {
    detachedRoots_.erase(std::find(detachedRoots_.begin(), detachedRoots_.end(), &t));
  }
  // The whole subtree has to count as in the scene before Activate runs, because entries there may
  // add components or re-parent, and both paths test inScene_.
  t.VisitDepthFirst([](Transform& x) {
    x.gameObject().inScene_ = true;
    return true;
  });
  roots_.push_back(&t);
  if (parent) {
    roots_.pop_back();
    // The tree has no parent at this point, so its world pose equals its local one. With keepWorld
    // that position and rotation are restored under the new parent, while the local scale stays as
    // it was.
    Vec3 p = t.position();
    Quat q = t.rotation();
    t.parent_ = parent;
    Transform::HierarchyChanged();
    parent->children_.push_back(&t);
    if (keepWorld) {
      t.SetPosition(p);
      t.SetRotation(q);
    }
  }
  if (worldPos) t.SetPosition(*worldPos);
  if (worldRot) t.SetRotation(*worldRot);
  if (root.activeInHierarchy()) Activate(root);
}

void World::Destroy(GameObject& object) {
  if (!object.inScene_) {
    DestroyNow(object);
    return;
  }
  // MarkDestroy flags the whole subtree, so destroying a child of an object already queued ends
  // here too.
  if (object.destroyPending_) return;
  MarkDestroy(object);
  // Queued as a handle, since the object may be gone by the time the queue is flushed.
  pendingDestroy_.emplace_back(&object);
}

void World::MarkDestroy(GameObject& o) {
  o.transform().VisitDepthFirst([](Transform& t) {
    t.gameObject().destroyPending_ = true;
    return true;
  });
}

void World::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Destroy: a transform cannot be removed from '" + component.gameObject().name + "'");
    return;
  }
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  if (!component.gameObject().inScene_) {
    DestroyComponentNow(component);
    return;
  }
  pendingComponentDestroy_.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  Transform& r = object.transform().root();
  // The flag goes on the root because a scene load tests only the roots.
  r.gameObject().persistent_ = true;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    // For "/A/B/C" the leading slash goes, first is "A" and rest is "B/C". A root that matches by
    // name but leads to nothing active does not end the search; later roots of that name are
    // tried.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (Transform* r : roots_) {
      if (r->gameObject().name != first) continue;
      Transform* t = rest.empty() ? r : r->Find(rest);
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  }
  GameObject* found = nullptr;
  for (Transform* r : roots_) {
    r->VisitDepthFirst([&](Transform& t) {
      // Testing activeSelf is enough, as the walk only comes down through active parents. Once
      // something is found, the remaining siblings return here at once.
      if (found || !t.gameObject().activeSelf()) return false;
      if (t.gameObject().name == nameOrPath) found = &t.gameObject();
      return !found;
    });
    if (found) break;
  }
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (Transform* r : roots_)
    r->VisitDepthFirst([&](Transform& t) {
      if (!t.gameObject().activeSelf()) return false;
      if (t.gameObject().tag == tag) out.push_back(&t.gameObject());
      return true;
    });
  return out;
}

std::vector<Transform*>& World::RootList(const GameObject& object) {
  return object.inScene_ ? roots_ : detachedRoots_;
}

// --- lifecycle -----------------------------------------------------------------------------

void World::ComponentAttached(Component& c) {
  GameObject& o = c.gameObject();
  // On an inactive or detached object the creation step waits until Activate reaches the
  // component.
  if (!o.inScene_ || !o.activeInHierarchy()) return;
  // Set before the call, so that an activation started from inside OnCreate does not create the
  // component twice.
  c.created_ = true;
  c.OnCreate();
  // OnCreate may have disabled, destroyed or already activated the component, or switched the
  // object off, so the state is read again.
  if (c.enabled_ && !c.activated_ && o.activeInHierarchy() && !c.destroyPending_)
    ActivateComponent(c);
}

void World::ComponentEnabledChanged(Component& c) {
  GameObject& o = c.gameObject();
  // Before creation only the flag changes; Activate reads it later.
  if (!o.inScene_ || !o.activeInHierarchy() || !c.created_) return;
  if (c.enabled_ && !c.activated_) ActivateComponent(c);
  if (!c.enabled_ && c.activated_) DeactivateComponent(c);
}

void World::HierarchyActiveChanged(GameObject& object, bool wasActive) {
  // An object outside the scene counts as inactive here, whatever its own flags say.
  bool now = object.inScene_ && object.activeInHierarchy();
  if (now == wasActive) return;
  if (now)
    Activate(object);
  else
    Deactivate(object, true);
}

void World::Activate(GameObject& root) {
  // Parents come before children, and each component is created and activated before the next one:
  // A.OnCreate, A.OnActivate, B.OnCreate, B.OnActivate.
  root.transform().VisitDepthFirst([&](Transform& t) {
    GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return false;
    // Index loop: a creation step may add components.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (&c == o.transform_ || c.destroyPending_) continue;
      if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
        // The entry switched its own object off: the remaining components and the subtree are left
        // for a later activation.
        if (!o.activeInHierarchy()) return false;
      }
      if (c.enabled_ && !c.activated_) ActivateComponent(c);
      if (!o.activeInHierarchy()) return false;
    }
    return true;
  });
}

void World::Deactivate(GameObject& root, bool stopRoutines) {
  // One pointer captured, so the visitor fits in std::function without a heap block.
  struct Walk {
    World& world;
    GameObject& root;
    bool stopRoutines;
  } walk{*this, root, stopRoutines};
  root.transform().VisitDepthFirst([&walk](Transform& t) {
    // The root is exempt because its own switch may be what turned the tree off, in which case
    // activeSelf_ is already false while its components still need deactivating.
    GameObject& o = t.gameObject();
    // Children that were switched off themselves were never on.
    if (&o != &walk.root && !o.activeSelf_) return false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (walk.stopRoutines) walk.world.routines_.StopAllOf(c);
      if (c.activated_) walk.world.DeactivateComponent(c);
    }
    return true;
  });
}

void World::ActivateComponent(Component& c) {
  // Set before OnActivate, so a component that disables itself there is seen as active and gets
  // its OnDeactivate.
  c.activated_ = true;
  // The order must match entryLists_ and the list numbers Frame passes: 0 physics tick, 1 tick, 2
  // late tick.
  constexpr uint16_t kEmpty[3] = {Component::kEmptyPhysicsTick, Component::kEmptyTick,
                                  Component::kEmptyLateTick};
  for (int l = 0; l < 3; ++l) {
    if (c.EntryEmpty(kEmpty[l])) continue;
    c.entryIndex_[l] = static_cast<int>(entryLists_[l].size());
    entryLists_[l].push_back(&c);
  }
  // Only a component that has never begun is queued; switching it off and on later does not repeat
  // OnBegin.
  if (!c.started_) pendingStart_.emplace_back(&c);
  c.OnActivate();
}

void World::DeactivateComponent(Component& c) {
  c.activated_ = false;
  for (int l = 0; l < 3; ++l) {
    // The slot is blanked rather than erased, because ForEachActive may be walking this list by
    // index right now. CompactActive closes the gap later.
    if (c.entryIndex_[l] >= 0) entryLists_[l][c.entryIndex_[l]] = nullptr;
    c.entryIndex_[l] = -1;
  }
  c.OnDeactivate();
}

void World::RunStarts() {
  // The size is read on each round, so components activated inside an OnBegin begin in this same
  // pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    // One switched off before it began is dropped here and queued again on its next activation.
    // One queued twice, by being switched on, off and on, fails the started_ test the second time.
    if (!c || !c->activated_ || c->started_) continue;
    c->started_ = true;
    c->OnBegin();
  }
  pendingStart_.clear();
}

void World::ForEachActive(void (Component::*entry)(), int list, uint16_t emptyBit,
                          const char* name) {
  // Components activated during the walk wait for the next pass (they have not begun).
  const std::vector<Component*>& active = entryLists_[list];
  // The length is fixed up front, but slots are read through the vector each time, so a push that
  // reallocates it during the walk does no harm.
  const size_t n = active.size();
  if (profile_) [[unlikely]] {
    for (size_t i = 0; i < n; ++i) {
      Component* c = active[i];
      if (!c || !c->started_ || !c->activated_ || (c->emptyEntries_ & emptyBit)) continue;
      const auto begin = FrameProfile::Clock::now();
      (c->*entry)();
      // The component may be gone now; its type record is not.
      const ComponentType* type = c->type_;
      profile_->Add(
          type, name, [&] { return type ? type->name : std::string("(unnamed)"); },
          FrameProfile::Clock::now() - begin);
    }
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = active[i];
    if (c && c->started_ && c->activated_ && !(c->emptyEntries_ & emptyBit)) (c->*entry)();
  }
}

// Closes the gaps in each list while keeping activation order. It shifts slots, so it must not run
// while ForEachActive is walking a list.
void World::CompactActive() {
  constexpr uint16_t kEmpty[3] = {Component::kEmptyPhysicsTick, Component::kEmptyTick,
                                  Component::kEmptyLateTick};
  for (int l = 0; l < 3; ++l) {
    std::vector<Component*>& active = entryLists_[l];
    // The write index trails the read index: [A, null, B] becomes [A, B], with B's entryIndex_
    // going from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < active.size(); ++r) {
      Component* c = active[r];
      if (!c) continue;
      if (c->EntryEmpty(kEmpty[l])) {
        c->entryIndex_[l] = -1;
        continue;
      }
      c->entryIndex_[l] = static_cast<int>(w);
      active[w++] = c;
    }
    active.resize(w);
  }
}

void World::DestroyNow(GameObject& object) {
  // Entries called below may destroy this very object; the handle then tests false and the
  // function stops before touching it again.
  Handle<GameObject> keep(&object);
  // Needed here too, as scene loads and teardown come without passing through Destroy. The flag
  // keeps Activate from bringing components back to life.
  MarkDestroy(object);
  if (object.inScene_ && object.activeInHierarchy()) Deactivate(object, true);
  if (!keep) return;
  object.transform().VisitDepthFirst([&](Transform& t) {
    GameObject& o = t.gameObject();
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      routines_.StopAllOf(c);
      if (c.activated_) DeactivateComponent(c);
      if (c.created_ && &c != o.transform_) {
        // Cleared before the call, so a nested destroy cannot run OnDestroyed a second time.
        c.created_ = false;
        c.OnDestroyed();
      }
    }
    return true;
  });
  if (!keep) return;
  // Collect after the entries ran: they may have moved children out of the tree.
  std::vector<GameObject*> doomed;
  object.transform().VisitDepthFirst([&](Transform& t) {
    doomed.push_back(&t.gameObject());
    return true;
  });
  Transform& t = object.transform();
  // Siblings() depends on parent_ and inScene_, so the tree is unhooked from its list before
  // parent_ is cleared.
  auto& siblings = t.Siblings();
  siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
  t.parent_ = nullptr;
  Transform::HierarchyChanged();
  for (GameObject* o : doomed) {
    // Catches routines begun by OnDeactivate or OnDestroyed, before their component is freed.
    for (auto& c : o->components_) routines_.StopAllOf(*c);
    size_t idx = o->storageIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    // The last object fills the hole: with 5 objects, removing index 2 moves object 4 into slot 2
    // and updates its storageIndex_. If the doomed one is itself last, its slot is already empty
    // and there is nothing to move.
    if (idx + 1 != objects_.size()) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->storageIndex_ = idx;
    }
    objects_.pop_back();
    // Children are owned by storage too; clear links so the destructor has nothing to walk.
    owned->transform_->children_.clear();
  }
}

// Follows the order of DestroyNow for a single component: routines stop, then OnDeactivate and
// OnDestroyed run while it is still attached, and the erase frees it.
void World::DestroyComponentNow(Component& c) {
  GameObject& o = c.gameObject();
  routines_.StopAllOf(c);
  if (c.activated_) DeactivateComponent(c);
  if (c.created_) {
    c.created_ = false;
    c.OnDestroyed();
  }
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
}

void World::FlushDestroys() {
  // Entries run here may destroy more; keep going until nothing is left.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // The queue is moved out first, so entries can add to the member while this batch is walked;
    // the outer loop picks those up. Handles whose target is already gone give null and are
    // skipped.
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& h : comps)
      if (Component* c = h.Get()) DestroyComponentNow(*c);
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& h : objs)
      if (GameObject* o = h.Get()) DestroyNow(*o);
  }
}

// --- frame ---------------------------------------------------------------------------------

template <class Call>
void World::ForEachSystem(const char* phase, const Call& call) {
  // By index: a system may be installed from inside another's hook.
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (!profile_) [[likely]] {
      // The system itself lives on the heap, so it stays in place even if an install during the
      // call makes systems_ reallocate.
      call(*systems_[i].second);
      continue;
    }
    const auto begin = FrameProfile::Clock::now();
    call(*systems_[i].second);
    const std::type_index type = systems_[i].first;
    profile_->Add(
        systems_[i].second.get(), phase, [&] { return Demangled(type.name()); },
        FrameProfile::Clock::now() - begin);
  }
}

float World::deltaTime() const {
  return inPhysics_ ? timeSettings_.fixedDeltaTime : static_cast<float>(delta_);
}

void World::SetTimeScale(float scale) {
  if (!(scale >= 0)) scale = 0;  // also catches NaN
  if (scale == timeScale_) return;
  timeScale_ = scale;
  if (Trace::Enabled()) Trace::Emit("timescale", {{"value", Trace::Number(scale)}});
}

void World::Frame(double realDt) {
  // Negative and NaN times both fail the comparison and count as 0.
  if (!(realDt >= 0)) realDt = 0;
  ++frame_;
  unscaledDelta_ = realDt;
  unscaledTime_ += realDt;
  // The cap applies before the scale: with the default 0.3333, a one-second frame at scale 2
  // advances scaled time by 0.6666. Unscaled time is not capped.
  delta_ = std::min(realDt, static_cast<double>(timeSettings_.maximumDeltaTime)) * timeScale_;
  time_ += delta_;

  ForEachSystem("input", [&](WorldSystem& s) { s.OnInput(); });
  // Objects made since the last frame, or by input just now, begin before their first tick.
  RunStarts();

  const double step = timeSettings_.fixedDeltaTime;
  if (step > 0) {
    accumulator_ += delta_;
    // Never more steps than a capped frame needs, so a slow frame cannot snowball.
    int budget = static_cast<int>(std::ceil(timeSettings_.maximumDeltaTime / step)) + 1;
    // The small tolerance lets a sum that rounding left just under a step still count as one.
    // Starting from 0, a delta of 0.05 with a step of 0.02 runs two steps and carries 0.01 over.
    while (accumulator_ + 1e-9 >= step && budget-- > 0) {
      accumulator_ -= step;
      inPhysics_ = true;
      ForEachActive(&Component::OnPhysicsTick, 0, Component::kEmptyPhysicsTick, "physics");
      ForEachSystem("physics", [&](WorldSystem& s) { s.OnPhysicsStep(static_cast<float>(step)); });
      inPhysics_ = false;
      // Components activated during the step begin before the next step or tick reaches them.
      RunStarts();
    }
    // The budget drops below 0 only when another step was due and none was left. With default
    // settings it is 17 + 1 = 18, while a capped frame at scale 2 would need 33; the backlog is
    // discarded instead of carried into the next frame.
    if (budget < 0) accumulator_ = 0;
  }

  ForEachActive(&Component::OnTick, 1, Component::kEmptyTick, "tick");
  routines_.Resume(frame_, time_, unscaledTime_);
  ForEachSystem("tweens", [&](WorldSystem& s) { s.OnTweens(); });
  ForEachSystem("animate", [&](WorldSystem& s) { s.OnAnimate(); });
  ForEachActive(&Component::OnLateTick, 2, Component::kEmptyLateTick, "late");
  ForEachSystem("render", [&](WorldSystem& s) { s.OnRender(); });

  // The component walks are over, so objects can be freed and slots moved. Destroys come before
  // the load, and compaction after both, since both leave null slots.
  FlushDestroys();
  LoadPendingScene();
  CompactActive();
  ForEachSystem("frame end", [&](WorldSystem& s) { s.OnFrameEnd(); });
  if (profile_) profile_->EndFrame();
}

// --- scenes --------------------------------------------------------------------------------

bool World::LoadScene(std::string_view name) {
  if (std::find(buildScenes_.begin(), buildScenes_.end(), name) == buildScenes_.end()) {
    Log::Error("LoadScene: no scene named '" + std::string(name) + "' in the build list");
    return false;
  }
  // Only noted here; a second request in the same frame replaces the first.
  pendingScene_ = std::string(name);
  return true;
}

bool World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    Log::Error("LoadScene: no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  pendingScene_ = buildScenes_[buildIndex];
  return true;
}

bool World::LoadSceneNow(std::string_view name) {
  if (!LoadScene(name)) return false;
  LoadPendingScene();
  return true;
}

int World::ActiveSceneIndex() const {
  auto it = std::find(buildScenes_.begin(), buildScenes_.end(), sceneName_);
  // -1 when the current scene is not in the build list.
  return it == buildScenes_.end() ? -1 : static_cast<int>(it - buildScenes_.begin());
}

void World::LoadPendingScene() {
  if (pendingScene_.empty()) return;
  // Taken out before any entry runs, so a LoadScene called while unloading or building stays
  // pending for the next pass instead of being wiped.
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  ForEachSystem("scene unload", [](WorldSystem& s) { s.OnBeforeSceneLoad(); });
  for (size_t i = roots_.size(); i-- > 0;) {
    // Entries of one root may destroy others, so the list can shrink by more than one and the
    // index is checked again.
    if (i >= roots_.size()) continue;
    GameObject& o = roots_[i]->gameObject();
    if (!o.persistent_) DestroyNow(o);
  }
  FlushDestroys();
  // Name and load time are set before the build, so creation entries already see the new scene and
  // a time since load of 0.
  sceneName_ = name;
  levelLoadTime_ = time_;
  if (Trace::Enabled()) Trace::Emit("scene", {{"name", name}});
  BuildSceneContent(*this, name);
  ForEachSystem("scene load", [&](WorldSystem& s) { s.OnSceneLoaded(name); });
}

}  // namespace engine
