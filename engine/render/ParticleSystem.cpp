/*
 * Runs a particle effect on the CPU. Play() restarts the cycle; every late tick Simulate() moves
 * the live particles, removes expired ones, then emits what bursts and rate owe through Emit() and
 * Spawn(); Draw() turns the survivors into billboards. Particles live in world space, so moving
 * the emitter does not drag along those already flying. All randomness comes from NextFloat(), so
 * adding or reordering a draw changes how an effect looks for the same seed.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "math/Mathf.h"
#include "scene/World.h"

namespace engine {

namespace {
// Above this half-size on screen a round sprite is drawn as an octagon.
constexpr float kOctagonPixels = 16;
}  // namespace

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Base<Renderer>()
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("lifetimeVariation", &ParticleSystem::lifetimeVariation)
      .Field("speedVariation", &ParticleSystem::speedVariation)
      .Field("sizeVariation", &ParticleSystem::sizeVariation)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("fadeToEndColor", &ParticleSystem::fadeToEndColor)
      .Field("fadeIn", &ParticleSystem::fadeIn)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("stretch", &ParticleSystem::stretch)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("seed", &ParticleSystem::seed)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("StopAndClear", &ParticleSystem::StopAndClear)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnActivate() {
  Renderer::OnActivate();
  // Room for the most particles one cycle keeps alive, taken when the effect is made (pooled
  // effects are made at load), so emitting in play allocates nothing.
  long peak = static_cast<long>(std::ceil(std::max(0.0f, rateOverTime) *
                                          std::clamp(startLifetime, 0.0f, 60.0f))) +
              1;
  // With rate 10 and lifetime 1 the peak so far is 10 + 1 = 11; each burst adds its count once,
  // and maxParticles caps the sum.
  for (const ParticleBurst& b : bursts) peak += std::max(0, b.count);
  particles_.reserve(
      static_cast<size_t>(std::clamp(peak, 0L, static_cast<long>(std::max(0, maxParticles)))));
  burstFired_.reserve(bursts.size());
  if (playOnAwake) Play();
}

void ParticleSystem::OnLateTick() {
  Simulate(useUnscaledTime ? world().unscaledDeltaTime() : world().deltaTime());
}

void ParticleSystem::Play() {
  // Xorshift never leaves zero, so seed 0 becomes 1. Particles still alive from an earlier run are
  // kept.
  rng_ = seed ? uint32_t(seed) : 1u;
  elapsed_ = 0;
  emitDebt_ = 0;
  burstFired_.assign(bursts.size(), false);
  emitting_ = true;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::StopAndClear() {
  Stop();
  Clear();
}

// A looping effect stops counting as playing right at Stop(), even with particles in flight; a
// one-shot waits for its last one.
bool ParticleSystem::isPlaying() const { return emitting_ || (!loop && !particles_.empty()); }

float ParticleSystem::NextFloat() {
  // xorshift32: enough for looks, and independent of the gameplay sequence.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn() {
  // Checked before any random draw, so a particle refused here does not advance the sequence.
  if (particleCount() >= maxParticles) return;
  Vec3 dir;
  if (shape == ParticleShape::Sphere) {
    // An even z with an even angle spreads directions evenly over the sphere, without bunching at
    // the poles.
    float z = NextFloat() * 2 - 1, a = NextFloat() * 2 * Mathf::PI, r = std::sqrt(1 - z * z);
    dir = {r * std::cos(a), r * std::sin(a), z};
  } else {
    // The clamp to 89 degrees keeps the tangent finite.
    float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    // The square root spreads points evenly over the cone's disc at height 1; without it they
    // would crowd the axis.
    float a = NextFloat() * 2 * Mathf::PI, r = std::sqrt(NextFloat()) * spread;
    dir = Vec3(r * std::cos(a), 1, r * std::sin(a)).Normalized();
  }
  Quat rot = transform().rotation();
  Vec3 worldDir = rot * dir;
  Vec3 pos = transform().position() + worldDir * (shapeRadius * NextFloat());
  const float speed = Vary(startSpeed, speedVariation);
  const float life = Vary(startLifetime, lifetimeVariation);
  const float size = Vary(startSize, sizeVariation);
  // The lifetime floor keeps age / lifetime in Draw() from dividing by zero.
  particles_.push_back({pos, worldDir * speed, 0, std::max(0.001f, life), size});
}

float ParticleSystem::Vary(float value, float variation) {
  if (variation <= 0) return value;
  // Only ever scales down: value 5 with variation 0.4 lands above 3 and up to 5.
  return value * (1 - Mathf::Clamp01(variation) * NextFloat());
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  Vec3 gravity{0, -9.81f * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees room under maxParticles, and before the
  // emitting check, so live ones still die after Stop().
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  elapsed_ += dt;
  // A zero duration would keep the loop below from ending, as it subtracts one cycle per pass.
  float cycle = std::max(duration, 0.001f);
  burstFired_.resize(bursts.size(), false);
  // Bursts due in this step, across cycle ends when looping.
  while (true) {
    // With a cycle of 5 and 5.2 elapsed, the first pass fires bursts up to 5, then the second
    // those up to 0.2. A burst timed past the cycle's end never fires.
    float cycleEnd = std::min(elapsed_, cycle);
    for (size_t i = 0; i < bursts.size(); ++i)
      if (!burstFired_[i] && bursts[i].time <= cycleEnd) {
        burstFired_[i] = true;
        Emit(bursts[i].count);
      }
    if (elapsed_ < cycle) break;
    if (!loop) {
      emitting_ = false;
      return;
    }
    elapsed_ -= cycle;
    std::fill(burstFired_.begin(), burstFired_.end(), false);
  }
  // Fractions carry over: rate 10 at 0.016 s adds 0.16 a step, so the seventh step reaches 1.12,
  // emits one and keeps 0.12.
  emitDebt_ += rateOverTime * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= n;
  Emit(n);
}

Bounds ParticleSystem::bounds() const {
  Bounds b{transform().position(), {}};
  for (const Particle& p : particles_) {
    b.Encapsulate(p.position);
    // A streak reaches back along its motion.
    if (stretch > 0) b.Encapsulate(p.position - p.velocity * stretch);
  }
  // Variation only shrinks particles, so this covers the largest; using the full size rather than
  // half also takes in a square's corners.
  const float reach = startSize * std::max(1.0f, endSize);
  b.extents += Vec3(reach, reach, reach);
  return b;
}

void ParticleSystem::Draw(DrawList& list) const {
  const Material& mat = DrawMaterial(0);
  // A material's own texture wins; otherwise the chosen sprite.
  const Texture* picture = mat.texture ? mat.texture.get() : ParticleSprites::Get(sprite);
  SDL_Texture* tex = picture ? picture->For(list.renderer()) : nullptr;
  const Quat toView = list.view().inverse;
  const bool roundSprite = !mat.texture && sprite != ParticleSprite::Square;
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    Color c = fadeToEndColor
                  ? Color::Lerp(startColor, endColor, t)
                  : Color{startColor.r, startColor.g, startColor.b, startColor.a * (1 - t)};
    // With fadeIn 0.2, a particle at t = 0.05 has a quarter of its alpha.
    if (fadeIn > 0 && t < fadeIn) c.a *= t / fadeIn;
    const float half = 0.5f * p.size * Mathf::LerpUnclamped(1.0f, std::max(0.0f, endSize), t);
    if (half <= 0 || c.a <= 0) continue;
    // Big round sprites skip their clear corners; small ones stay two triangles.
    const float depth = (toView * (p.position - list.view().position)).z;
    const bool round =
        roundSprite && depth > 0 && half * list.view().PixelsPerUnit(depth) > kOctagonPixels;
    if (stretch > 0) {
      // The streak runs from where the particle was `stretch` seconds ago (or was born) to
      // where it is.
      const float back = std::min(stretch, p.age);
      const Vec3 v = toView * p.velocity;
      const Vec2 along{v.x, v.y};
      const float length = along.Length() * back;
      // A particle just born or flying straight along the view has no direction on screen to
      // normalize, so it falls through to the plain billboard.
      if (length > 1e-5f) {
        const Vec2 dir = along / along.Length();
        const Vec2 side{-dir.y, dir.x};
        // Centred halfway back along the path, with `half` added at both ends: length 0.5 and half
        // 0.1 give a half-length of 0.35.
        list.AddBillboard(p.position - p.velocity * (0.5f * back), dir * (half + 0.5f * length),
                          side * half, mat.Shade(c), tex, sortingOrder, round);
        continue;
      }
    }
    list.AddBillboard(p.position, {half, 0}, {0, half}, mat.Shade(c), tex, sortingOrder, round);
  }
}

ENGINE_COMPONENT(ParticleSystem)

}  // namespace engine
