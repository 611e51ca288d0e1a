#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "online/CV_Singleton.h"
#include "scene/Registry.h"

namespace {

class Manager : public Vantor::Singleton<Manager> {};
class Service : public CorvelSDK::CV_Singleton<Service> {};

}  // namespace

ENGINE_COMPONENT(Manager)
ENGINE_COMPONENT(Service)

namespace {

TEST(Singleton, FindsTheActiveOneOrMakesOneNamedAfterTheType) {
  engine::World world;
  Manager::Reset();
  auto& off = world.CreateObject("off");
  off.AddComponent<Manager>();
  off.SetActive(false);
  Manager* made = Manager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(&made->gameObject(), &off) << "inactive ones are skipped";
  EXPECT_EQ(made->gameObject().name, "Manager");
  EXPECT_EQ(Manager::Instance(), made) << "cached";
  EXPECT_TRUE(Manager::Exists());

  // After the cached one goes (a scene reload), the next one in the scene is found.
  world.Destroy(made->gameObject());
  auto& next = world.CreateObject("next");
  Manager* placed = next.AddComponent<Manager>();
  world.Frame(1.0 / 60);
  EXPECT_FALSE(Manager::Exists());
  EXPECT_EQ(Manager::Instance(), placed);
  Manager::Reset();
  EXPECT_FALSE(Manager::Exists());
}

TEST(Singleton, DestroyingAServiceInstanceStopsItComingBack) {
  Service::ClearQuitFlag();
  {
    engine::World world;
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    world.Destroy(s->gameObject());
    world.Frame(1.0 / 60);
    EXPECT_EQ(Service::Instance(), nullptr) << "quitting: nothing is made again";
  }
  Service::ClearQuitFlag();
  engine::World fresh;
  EXPECT_NE(Service::Instance(), nullptr);
  Service::Reset();
}

}  // namespace
