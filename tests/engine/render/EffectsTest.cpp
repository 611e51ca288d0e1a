/*
 * Steps a whole world through fixed frames, then checks particle counts, trail points and skinned
 * vertices. The tests read state from the components and look at no pixels. Particle tests take a
 * system from AddParticles, set its fields, start it with Play or Emit and move time on with
 * Frames, whose default step of 0.1 s turns frame counts into tenths of a second.
 */
#include "RenderFixture.h"
#include "render/ParticleSystem.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/TrailRenderer.h"

namespace rendertest {
namespace {

using engine::Vec3;

class EffectsTest : public RenderFixture {
 protected:
  engine::ParticleSystem& AddParticles() {
    auto* ps = world.CreateObject("Particles").AddComponent<engine::ParticleSystem>();
    return *ps;
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
};

TEST_F(EffectsTest, BurstsAndRateEmitOnTime) {
  auto& ps = AddParticles();
  ps.rateOverTime = 0;
  ps.startLifetime = 10;
  ps.duration = 1;
  // Each pair is a time within the cycle and a count. With a 10 s lifetime nothing dies, so the
  // counts add up: 5 at the start, 3 once t passes 0.45, and 5 more when the 1 s cycle begins
  // again, 13 by t = 1.1.
  ps.bursts = {{0, 5}, {0.45f, 3}};
  ps.Play();
  Frames(1);  // t = 0.1: the first burst
  EXPECT_EQ(ps.particleCount(), 5);
  Frames(3);  // t = 0.4
  EXPECT_EQ(ps.particleCount(), 5);
  Frames(1);
  EXPECT_EQ(ps.particleCount(), 8);
  Frames(6);  // the next cycle's bursts
  EXPECT_EQ(ps.particleCount(), 13);

  ps.StopAndClear();
  ps.bursts.clear();
  ps.rateOverTime = 20;
  ps.Play();
  Frames(10);  // one second at 20 per second
  EXPECT_EQ(ps.particleCount(), 20);
  // Another second at this rate would make 40; the cap holds the count at 25.
  ps.maxParticles = 25;
  Frames(10);
  EXPECT_EQ(ps.particleCount(), 25);
}

TEST_F(EffectsTest, ParticlesDieAtTheirLifetimeAndFallWithGravity) {
  auto& ps = AddParticles();
  ps.rateOverTime = 0;
  ps.startLifetime = 0.5f;
  ps.startSpeed = 0;
  ps.gravityModifier = 1;
  ps.Emit(4);
  EXPECT_EQ(ps.particleCount(), 4);
  Frames(4);
  EXPECT_EQ(ps.particleCount(), 4);
  // The box reaches one startSize below the particle's centre, so adding it back gives the fall.
  // Velocity grows before the move in each step: moving first would sum 0+1+2+3 and give only
  // 0.589.
  engine::Bounds b = ps.bounds();
  // Fallen 9.81 · 0.1² · (1+2+3+4) = 0.981 below the emitter after four 0.1 s steps.
  EXPECT_NEAR(b.min().y + ps.startSize, -0.981f, 2e-3);
  Frames(1);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(EffectsTest, ScaledTimeFreezesUnlessTheSystemUsesRealTime) {
  auto& scaled = AddParticles();
  auto& real = AddParticles();
  for (auto* p : {&scaled, &real}) {
    p->rateOverTime = 10;
    p->startLifetime = 10;
    p->Play();
  }
  real.useUnscaledTime = true;
  // Each frame still carries 0.1 s of real time, so the unscaled system emits 10 in one second
  // while the scaled one sees no time pass.
  world.SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(scaled.particleCount(), 0);
  EXPECT_EQ(real.particleCount(), 10);
}

TEST_F(EffectsTest, PlayStopAndIsPlaying) {
  auto& ps = AddParticles();
  EXPECT_TRUE(ps.isPlaying());  // plays on awake
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  Frames(5);
  EXPECT_EQ(ps.particleCount(), 0);  // nothing emitted while stopped
  EXPECT_FALSE(ps.isEmitting());

  // A one-shot run stays playing while its particles live, then ends.
  ps.loop = false;
  ps.duration = 0.3f;
  ps.startLifetime = 0.5f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, 3}};
  ps.Play();
  Frames(4);  // past the duration: no longer emitting
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  Frames(3);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  // Play and Stop are reachable by name, for animation events and UI bindings.
  EXPECT_TRUE(engine::Registry::Get().InvokeOnObject(ps.gameObject(), "Play"));
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(EffectsTest, SameSeedSameParticles) {
  auto& a = AddParticles();
  auto& b = AddParticles();
  for (auto* p : {&a, &b}) {
    p->rateOverTime = 0;
    p->startLifetime = 5;
    p->shape = engine::ParticleShape::Sphere;
    p->Play();
    p->Emit(20);
  }
  Frames(3);
  // Neither system sets a seed and the match is exact, so both must draw the same random numbers
  // in the same order.
  EXPECT_EQ(a.bounds().min(), b.bounds().min());
  EXPECT_EQ(a.bounds().max(), b.bounds().max());
}

TEST_F(EffectsTest, TrailKeepsPointsForItsTime) {
  auto& o = world.CreateObject("Mover");
  auto* trail = o.AddComponent<engine::TrailRenderer>();
  trail->time = 0.35f;
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 3; ++i) {
    o.transform().SetPosition({float(i), 0, 0});
    world.Frame(0.1);
  }
  EXPECT_EQ(trail->positionCount(), 3);
  // The points date from 0.1, 0.2 and 0.3 s. At 0.4 the oldest is 0.3 s old, within the 0.35 s
  // limit.
  world.Frame(0.1);  // standing still adds nothing
  EXPECT_EQ(trail->positionCount(), 3);
  world.Frame(0.1);  // the oldest is now 0.4 s old
  EXPECT_EQ(trail->positionCount(), 2);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, SkinnedPartsFollowTheirBones) {
  auto& root = world.CreateObject("Body");
  auto& arm = world.CreateObject("Arm", &root.transform());
  arm.transform().SetLocalPosition({2, 0, 0});
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{0, 1, 0}, {0, 1, 0}});
  mesh->SetTriangles({});
  // Each index picks a bone from skin->bones, and the vertex is read in that bone's space: (0, 1,
  // 0) on the arm at x = 10 + 2 lands at (12, 1, 0).
  mesh->SetBoneIndices({0, 1});
  auto* skin = root.AddComponent<engine::SkinnedMeshRenderer>();
  skin->sharedMesh = mesh;
  skin->bones = {&root.transform(), &arm.transform()};
  root.transform().SetPosition({10, 0, 0});
  auto w = skin->WorldVertices();
  EXPECT_EQ(w[0], Vec3(10, 1, 0));
  EXPECT_EQ(w[1], Vec3(12, 1, 0));
  // A quarter turn about z takes (0, 1, 0) to (-1, 0, 0), so the vertex moves to x = 12 - 1 = 11
  // and y = 0.
  arm.transform().SetLocalRotation(engine::Quat::Euler(0, 0, 90));
  w = skin->WorldVertices();
  EXPECT_NEAR(w[1].x, 11, 1e-5);
  EXPECT_NEAR(w[1].y, 0, 1e-5);
  // A destroyed bone leaves its part on the root.
  world.Destroy(arm);
  world.Frame(0.1);
  EXPECT_EQ(skin->WorldVertices()[1], Vec3(10, 1, 0));
}

}  // namespace
}  // namespace rendertest
