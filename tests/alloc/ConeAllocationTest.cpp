// Vision cones cast their fans and rebuild their meshes every frame without touching the heap
// once the first frame has sized their storage.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "modes/stealth/LineOfSight.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsSettings.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace {

using engine::GameObject;
using Vantor::Stealth::LineOfSight;

TEST(ConeFrames, AllocateNothingAfterTheFirst) {
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
  engine::PhysicsSettings::LoadFromContent();
  engine::World world;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = world.CreateObject("Block");
    o.transform().SetPosition({-6.0f + i, (i % 3) - 1.0f, -6.9f});
    if (i % 2)
      o.AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 1});
    else
      o.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    if (i % 4 == 0) o.AddComponent<engine::Rigidbody>();  // falling: the fan's view changes
  }
  // A guard's cone with its alert child, and a second cone looking the other way.
  for (float turn : {0.0f, 180.0f}) {
    GameObject& pivot = world.CreateObject("Pivot");
    pivot.transform().SetPosition({0, 0.3f, -6.9f});
    pivot.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& cone = world.CreateObject("Cone", &pivot.transform());
    cone.transform().SetLocalEulerAngles({turn, 0, -90});
    GameObject& alert = world.CreateObject("Alert", &cone.transform());
    for (GameObject* o : {&cone, &alert}) {
      o->AddComponent<engine::MeshFilter>();
      o->AddComponent<engine::MeshRenderer>();
      o->AddComponent<LineOfSight>()->_cullingMask.value = engine::Layers::GetMask({"Default"});
    }
  }
  world.Frame(1.0 / 60);
  world.Frame(1.0 / 60);
  alloccount::Arm();
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
  const int count = alloccount::Disarm();
  std::string where;
  for (int i = 0; i < alloccount::KeptCount() && i < 3; ++i)
    where += alloccount::Describe(alloccount::KeptSite(i)) + "\n---\n";
  EXPECT_EQ(count, 0) << where;
}

}  // namespace
