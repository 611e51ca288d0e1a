// Small scenes for the physics tests: a fixture with a world stepping one physics step per
// frame, builders for bodies and colliders, and a component that logs its contact entries.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/PhysicsSettings.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace physicstest {

using namespace engine;

// Logs "self:Entry:other" for every contact entry; `hook` runs after logging.
class Recorder : public Component {
 public:
  // Null until PhysicsTest::Record sets it. Without a log, entries are not written down, but
  // collisions are still stored and the hook still runs.
  std::vector<std::string>* log = nullptr;
  std::function<void(const std::string& entry, GameObject& other)> hook;
  // Copies of begin, stay and end collisions, oldest first. Triggers add nothing here.
  std::vector<Collision> collisions;

  void OnCollisionBegin(const Collision& c) override { Collide("CollisionBegin", c); }
  void OnCollisionStay(const Collision& c) override { Collide("CollisionStay", c); }
  void OnCollisionEnd(const Collision& c) override { Collide("CollisionEnd", c); }
  void OnTriggerBegin(Collider& c) override { Add("TriggerBegin", c.gameObject()); }
  void OnTriggerStay(Collider& c) override { Add("TriggerStay", c.gameObject()); }
  void OnTriggerEnd(Collider& c) override { Add("TriggerEnd", c.gameObject()); }

 private:
  void Collide(const std::string& entry, const Collision& c) {
    // Stored before Add, so a hook that looks at collisions.back() finds the collision it is being
    // told about.
    collisions.push_back(c);
    Add(entry, *c.gameObject());
  }
  void Add(const std::string& entry, GameObject& other) {
    if (log) log->push_back(gameObject().name + ":" + entry + ":" + other.name);
    // Runs last because a hook may destroy or switch off either object; by now the names have been
    // read and the line is in the log.
    if (hook) hook(entry, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The settings are static, so a layer pair switched off by one test would carry over into the
  // next without this reset. Fixtures that override SetUp call this one first.
  void SetUp() override {
    Resources::SetRoots({});
    PhysicsSettings::Reset();
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "A";
    names[2] = "Ignore Raycast";
    names[3] = "B";
    names[4] = "C";
    Layers::SetNames(names);
    world.timeSettings().fixedDeltaTime = 0.02f;
  }

  // One frame of 0.02 s: exactly one physics step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(0.02);
  }

  // `pos` is a world position even under a parent: a box given {4, 0, 0} below a parent at {4, 0,
  // 0} stays at x = 4. The collider is fixed unless Body is called on the object or its parent.
  GameObject& Box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false,
                  Transform* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform().SetPosition(pos);
    auto* box = o.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }

  Rigidbody& Body(GameObject& o, bool kinematic = false, bool gravity = true) {
    auto* rb = o.AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return *rb;
  }

  Recorder& Record(GameObject& o) {
    auto* r = o.AddComponent<Recorder>();
    r->log = &log;
    return *r;
  }

  // Compares whole lines, so the text must match "self:Entry:other" exactly.
  size_t Count(const std::string& line) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }

  World world;
  std::vector<std::string> log;
};

}  // namespace physicstest
