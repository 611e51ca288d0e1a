// Simple particles: emitted by rate and bursts from a cone (along local +y) or a sphere, with
// lifetime, speed, size over life, colour from start to end, and gravity; in scaled or real
// time. Drawn as camera-facing round sprites (or squares), optionally stretched along their
// motion into streaks. Its own random sequence, so effects never disturb gameplay's.
#pragma once

#include <cstdint>
#include <vector>

#include "render/ParticleSprite.h"
#include "render/Renderer.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
  static void Describe(RecordBuilder<ParticleBurst>& b) {
    b.Add("time", &ParticleBurst::time).Add("count", &ParticleBurst::count);
  }
};

enum class ParticleShape { Cone, Sphere };

template <>
struct EnumNames<ParticleShape> {
  static constexpr std::pair<ParticleShape, const char*> values[] = {
      {ParticleShape::Cone, "Cone"}, {ParticleShape::Sphere, "Sphere"}};
};

class ParticleSystem : public Renderer {
 public:
  ~ParticleSystem() override;

  float duration = 5;  // one cycle
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1, startSpeed = 5, startSize = 0.2f;
  // Each particle's lifetime, speed and size are the start values times 1 − variation · a
  // random 0..1 of its own, so a burst does not move as one ring.
  float lifetimeVariation = 0, speedVariation = 0, sizeVariation = 0;
  float endSize = 1;  // the size at the end of a particle's life, times its start size
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool fadeToEndColor = false;  // off: only the alpha fades out over a particle's life
  float fadeIn = 0;             // share of the life over which the alpha rises from 0
  ParticleSprite sprite = ParticleSprite::Soft;
  // Above 0, a particle is drawn as a streak along its motion, as long as the way it travels
  // in this many seconds (sparks); its width stays its size.
  float stretch = 0;
  float gravityModifier = 0;    // times 9.81 downwards
  float rateOverTime = 10;      // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25;  // cone half-angle in degrees
  float shapeRadius = 0;  // spawn spread around the emitter
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  int seed = 1;  // the same seed gives the same particles

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  void StopAndClear();
  void Clear() { particles_.clear(); }
  // Emits `count` particles at once, playing or not.
  void Emit(int count);
  // Emitting (a cycle is running), or a non-looping run still has live particles.
  bool isPlaying() const;
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float elapsed() const { return elapsed_; }
  // Advances by `dt` seconds (called every frame after the updates).
  void Simulate(float dt);

  Bounds bounds() const override;
  void Draw(DrawList& list) const override;
  static void Describe(TypeBuilder<ParticleSystem>& t);

 protected:
  void OnActivate() override;
  void OnLateTick() override;

 private:
  struct Particle {
    Vec3 position, velocity;
    float age, lifetime, size;
  };
  // Scales `value` by 1 − variation · random (no draw when there is no variation).
  float Vary(float value, float variation);
  float NextFloat();
  void Spawn();

  std::vector<Particle> particles_;
  uint32_t rng_ = 1;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  std::vector<bool> burstFired_;
  bool emitting_ = false;
};

}  // namespace engine
