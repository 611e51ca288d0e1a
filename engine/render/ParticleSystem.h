// Simple particles: emitted by rate and bursts from a cone (along local +y) or a sphere, with
// lifetime, speed, size, colour from start to end, and gravity; in scaled or real time. Drawn
// as camera-facing squares. Its own random sequence, so effects never disturb gameplay's.
#pragma once

#include <cstdint>
#include <vector>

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
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool fadeToEndColor = false;  // off: only the alpha fades out over a particle's life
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
