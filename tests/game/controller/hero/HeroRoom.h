// A small room for the hero's unit tests: real tuning, a hand-made skin model, surfaces with
// markers, and the hero's trace events collected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/hero/PlayerCheck.h"
#include "controller/hero/PlayerController.h"
#include "controller/ReferenceENV.h"
#include "core/Trace.h"
#include "math/Vec.h"
#include "scene/World.h"
#include "support/TempDir.h"

namespace Vantor::Controller {
class EnemyController;
}

namespace herotest {

using engine::Vec3;

class HeroRoom : public ::testing::Test {
 protected:
  // The model every hero in these tests loads: "Player/Player_" + kSkin.
  static constexpr int kSkin = 900;
  // Where a hero stands on the floor these tests lay.
  static constexpr Vec3 kOnFloor{0, 2.8f, -6.9f};

  void SetUp() override;
  void TearDown() override;

  // A static box tagged `tag` on "Default" with a ReferenceENV whose posCheck sits at
  // `line` (world).
  engine::GameObject& Surface(const std::string& name, const std::string& tag,
                              Vantor::ENV_TYPE type, Vec3 center, Vec3 size, Vec3 line,
                              engine::Transform* parent = nullptr);
  engine::GameObject& Floor(float topY, float x = 0, float width = 40);
  engine::GameObject& Ceiling(float bottomY, float x = 0, float width = 40);
  engine::GameObject& RightWall(float faceX, float y = 5, float height = 30);

  // A probe at the root; the room's physics is synced so rays see the surfaces at once.
  Vantor::PlayerCheck& Probe();
  // A started hero (one frame run) at `pos`, resting on the ground, play started; with
  // `withBody` it carries the capsule collider of its rest shape.
  Vantor::Controller::PlayerController& Hero(Vec3 pos, bool isBot = false, bool withBody = false);
  // A started enemy tagged "Enemy" at `pos`, registered with the level director; no sight
  // or weapon.
  Vantor::Controller::EnemyController& Foe(Vec3 pos);

  // Runs frames of 1/60 real seconds for `seconds`.
  void Run(double seconds);
  // Durations of the hero's "move" events of `kind`.
  std::vector<float> MoveDurations(const std::string& kind) const;

  engine::World world;
  testsupport::TempDir content;
  // Tuning values a fixture changes (set before SetUp): the shipped tuning asset with these
  // fields replaced is the one the room loads.
  nlohmann::json tuning = nlohmann::json::object();
  std::vector<nlohmann::json> heroEvents;
};

}  // namespace herotest
