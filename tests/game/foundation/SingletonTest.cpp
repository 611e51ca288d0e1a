/*
 * Checks two singleton bases, one that makes a new instance whenever none is found and one that
 * refuses after its instance was destroyed. It then walks the shipped play scene's JSON for the
 * listed managers, and checks the error logged when one of them has to be made in that scene.
 * Cached instances, the quit flag, the log observer and the resource roots are static and outlive
 * a world, so the tests reset them around their own use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controller/CameraShake.h"
#include "core/Log.h"
#include "foundation/Singleton.h"
#include "online/CV_Singleton.h"
#include "scene/Registry.h"
#include "scene/Resources.h"
#include "support/TempDir.h"

namespace {

// Both are empty, so what the tests see comes from the base classes alone.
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
  // Switched off before the first lookup, so a search that counted inactive objects would return
  // this one and make nothing.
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
  // The destroyed one is gone after this frame. Exists() asks only about the cached one, so it is
  // false although `placed` already stands in the scene; Instance() is what picks it up.
  world.Frame(1.0 / 60);
  EXPECT_FALSE(Manager::Exists());
  EXPECT_EQ(Manager::Instance(), placed);
  // Forgets the cached one without destroying it: `placed` is still in the world.
  Manager::Reset();
  EXPECT_FALSE(Manager::Exists());
}

TEST(Singleton, DestroyingAServiceInstanceStopsItComingBack) {
  // The flag is static, so an earlier test could have left it set, and Instance() would then
  // return null.
  Service::ClearQuitFlag();
  {
    engine::World world;
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    world.Destroy(s->gameObject());
    world.Frame(1.0 / 60);
    EXPECT_EQ(Service::Instance(), nullptr) << "quitting: nothing is made again";
  }
  // A new world alone does not lift the refusal; the flag set by the destruction must be cleared
  // too.
  Service::ClearQuitFlag();
  engine::World fresh;
  EXPECT_NE(Service::Instance(), nullptr);
  Service::Reset();
}

// The component types on the active objects of a scene or template file, templates followed.
void CollectTypes(const nlohmann::json& object, std::set<std::string>& types);

// A missing file fails the test but still returns an empty object, from which CollectTypes gathers
// nothing.
nlohmann::json ContentFile(const std::string& path) {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR "/content/") + path + ".json");
  EXPECT_TRUE(in) << path;
  return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

void CollectTypes(const nlohmann::json& object, std::set<std::string>& types) {
  // An inactive object drops its whole subtree, its template included. A missing "active" key
  // counts as active.
  if (!object.value("active", true)) return;
  if (object.contains("template")) {
    const nlohmann::json templ = ContentFile(object["template"]);
    CollectTypes(templ, types);
  }
  for (const auto& c : object.value("components", nlohmann::json::array()))
    types.insert(c.value("$type", ""));
  for (const auto& child : object.value("children", nlohmann::json::array()))
    CollectTypes(child, types);
}

TEST(Singleton, TheShippedPlaySceneCarriesEveryManagerItMustHold) {
  const nlohmann::json scene = ContentFile("Scenes/" + std::string(Vantor::kPlaySceneName));
  std::set<std::string> types;
  for (const auto& object : scene["objects"]) CollectTypes(object, types);
  // The registry check catches a listed name that is no component type; the count check catches
  // one the scene lacks.
  for (std::string_view name : Vantor::kPlaySceneSingletons) {
    EXPECT_NE(engine::Registry::Get().Find(name), nullptr) << name << " is a component type";
    EXPECT_EQ(types.count(std::string(name)), 1u) << "the play scene holds no active " << name;
  }
}

TEST(Singleton, AManagerThePlaySceneMustHoldIsAnErrorWhenMadeThereAndOnlyThere) {
  // Both scenes are empty, so Instance() finds no manager in either and has to make one.
  testsupport::TempDir dir;
  dir.Write("Scenes/GamePlay.json", R"({"objects": []})");
  dir.Write("Scenes/Boot.json", R"({"objects": []})");
  engine::Resources::SetRoots({dir.path()});
  engine::Resources::ClearCache();
  std::vector<std::string> errors;
  engine::Log::SetObserver([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Error) errors.emplace_back(message);
  });
  using Vantor::Controller::CameraShake;
  {
    engine::World world;
    world.SetBuildScenes({"Boot", "GamePlay"});
    ASSERT_TRUE(world.LoadSceneNow("Boot"));
    CameraShake::Reset();
    EXPECT_NE(CameraShake::Instance(), nullptr);
    EXPECT_TRUE(errors.empty()) << "elsewhere one is made quietly";

    ASSERT_TRUE(world.LoadSceneNow("GamePlay"));
    // Drops what Boot left cached, so that Instance() has to look again in this scene.
    CameraShake::Reset();
    Manager::Reset();
    EXPECT_NE(CameraShake::Instance(), nullptr) << "still made, so callers go on";
    EXPECT_NE(Manager::Instance(), nullptr);
    // Manager was made here as well, but it is not in the list, so the single error is
    // CameraShake's.
    ASSERT_EQ(errors.size(), 1u) << "only for a manager of the list";
    EXPECT_NE(errors[0].find("CameraShake"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("GamePlay"), std::string::npos) << errors[0];
    CameraShake::Instance();
    EXPECT_EQ(errors.size(), 1u) << "once: the made one is cached";
  }
  CameraShake::Reset();
  Manager::Reset();
  // The observer refers to the local `errors` and must be gone before that is. The roots go back
  // to the shipped content for the tests that follow in this process.
  engine::Log::SetObserver({});
  engine::Resources::SetRoots({VANTOR_SOURCE_DIR "/content"});
  engine::Resources::ClearCache();
}

}  // namespace
