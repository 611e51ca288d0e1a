/*
 * Mixes sounds by adding samples into one float buffer, then scales the sum to 16-bit output. Tone
 * and Noise shape their samples with Gain and place them through At, which either cuts a sound at
 * the buffer's end or wraps it round. Render leaves the buffer unchanged and sees just what was
 * added before it. Noise calls share one random state, so reordering them changes the output
 * bytes.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kNyquistGuard = 0.45 * Synth::kRate;

// Smoothing coefficient of a one-pole low-pass at `hz`.
float OnePole(float hz) {
  // The floor of 1 Hz keeps the result above zero, which Noise needs because it divides by it.
  // 1500 Hz gives about 0.35.
  return 1.0f - static_cast<float>(std::exp(-kTwoPi * std::max(hz, 1.0f) / Synth::kRate));
}
}  // namespace

Synth::Synth(float seconds, bool wrap)
    : buffer_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), wrap_(wrap) {}

// With 100 samples and wrap on, start 90 and i 15 give index 5. Without wrap the result is the
// largest size_t, which callers catch with their test against the buffer size.
size_t Synth::At(size_t start, size_t i) const {
  size_t at = start + i;
  if (at < buffer_.size()) return at;
  // One turn at most: a sound longer than the loop would pile onto itself.
  if (wrap_ && i < buffer_.size()) return at % buffer_.size();
  return static_cast<size_t>(-1);
}

float Synth::MidiToHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Xorshift: the state must stay non-zero or it would be stuck at zero. The top 24 bits fit a float
// exactly and map to -1 up to just under 1.
float Synth::NextNoise() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Band-limited by summing harmonics below the guard frequency, which keeps the tops soft.
float Synth::Sample(Wave wave, double phase, double hz) {
  double s = 0;
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(phase));
    case Wave::Triangle:
      // Odd harmonics with alternating signs. At 1760 Hz the guard of 9922.5 Hz lets through n =
      // 1, 3 and 5.
      for (int n = 1; n <= 9 && n * hz < kNyquistGuard; n += 2)
        s += ((n / 2) % 2 ? -1.0 : 1.0) * std::sin(n * phase) / (n * n);
      return static_cast<float>(s * 0.81);
    case Wave::Square:
      for (int n = 1; n <= 9 && n * hz < kNyquistGuard; n += 2) s += std::sin(n * phase) / n;
      return static_cast<float>(s * 0.9);
    case Wave::Saw:
      for (int n = 1; n <= 10 && n * hz < kNyquistGuard; ++n)
        s += (n % 2 ? 1.0 : -1.0) * std::sin(n * phase) / n;
      return static_cast<float>(s * 0.6);
  }
  return 0;
}

// The release multiplies the decay rather than replacing it. With attack 0.003, decay 30, release
// 0.02 and dur 0.1, t = 0.09 gives about 0.074 * 0.5 = 0.037.
float Synth::Gain(const Envelope& env, float t, float dur) {
  float g = env.attack > 0 && t < env.attack ? t / env.attack : 1.0f;
  if (t > env.attack) g *= std::exp(-env.decay * (t - env.attack));
  float left = dur - t;
  if (env.release > 0 && left < env.release) g *= std::max(0.0f, left / env.release);
  return g;
}

void Synth::Tone(float at, float dur, float f0, float f1, Wave wave, float amp, Envelope env,
                 float vibratoHz, float vibratoDepth) {
  size_t start = static_cast<size_t>(std::lround(at * kRate));
  size_t count = static_cast<size_t>(std::lround(dur * kRate));
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t to = At(start, i);
    if (to >= buffer_.size()) break;
    float t = static_cast<float>(i) / kRate;
    // Equal times give equal pitch ratios: 880 to 1320 passes about 1078 halfway. f0 is a divisor,
    // so it must not be zero.
    double hz = f0 * std::pow(static_cast<double>(f1) / f0, t / dur);
    if (vibratoHz > 0) hz *= 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
    // Summing the phase step by step keeps the wave continuous while glide and vibrato change the
    // pitch.
    phase += kTwoPi * hz / kRate;
    buffer_[to] += amp * Gain(env, t, dur) * Sample(wave, phase, hz);
  }
}

void Synth::Note(float at, float dur, int midi, Wave wave, float amp, Envelope env) {
  float hz = MidiToHz(midi);
  Tone(at, dur, hz, hz, wave, amp, env);
}

void Synth::Noise(float at, float dur, float lowHz, float highHz, float amp, Envelope env,
                  float lowHzEnd, float highHzEnd) {
  // A negative end value, the default, means that edge does not glide.
  if (lowHzEnd < 0) lowHzEnd = lowHz;
  if (highHzEnd < 0) highHzEnd = highHz;
  size_t start = static_cast<size_t>(std::lround(at * kRate));
  size_t count = static_cast<size_t>(std::lround(dur * kRate));
  float top = 0, bottom = 0;
  for (size_t i = 0; i < count; ++i) {
    size_t to = At(start, i);
    if (to >= buffer_.size()) break;
    float t = static_cast<float>(i) / kRate;
    float k = t / dur;
    float x = NextNoise();
    float a = OnePole(highHz + (highHzEnd - highHz) * k);
    top += a * (x - top);
    // Keeps a narrow band about as loud as a wide one.
    float band = top * 0.5f * std::sqrt((2.0f - a) / a);
    float low = lowHz + (lowHzEnd - lowHz) * k;
    if (low > 0) {
      // Subtracting a second low-pass from the first leaves the band between the two edges.
      bottom += OnePole(low) * (top - bottom);
      band = (top - bottom) * 0.5f * std::sqrt((2.0f - a) / a);
    }
    buffer_[to] += amp * Gain(env, t, dur) * band;
  }
}

void Synth::LoopTone(float hz, Wave wave, float amp) {
  // Rounds to whole cycles, at least one: 99 Hz over 0.7 s is 69.3 cycles, so 69 are played at
  // about 98.6 Hz.
  double cycles = std::max(1.0, std::round(static_cast<double>(hz) * seconds()));
  double step = kTwoPi * cycles / static_cast<double>(buffer_.size());
  double exactHz = cycles / seconds();
  for (size_t i = 0; i < buffer_.size(); ++i)
    buffer_[i] += amp * Sample(wave, step * static_cast<double>(i), exactHz);
}

std::vector<int16_t> Synth::Render(float rms, float peak, bool fadeEdges) const {
  float top = 0;
  double energy = 0;
  for (float v : buffer_) {
    top = std::max(top, std::fabs(v));
    energy += static_cast<double>(v) * v;
  }
  float level = buffer_.empty() ? 0 : static_cast<float>(std::sqrt(energy / buffer_.size()));
  // The smaller factor wins, so a spiky clip stays below the target loudness. A silent buffer gets
  // 0, avoiding a division by zero.
  float scale = top > 0 ? std::min(rms / level, peak / top) : 0;
  size_t fade = fadeEdges ? static_cast<size_t>(0.003 * kRate) : 0;
  std::vector<int16_t> out(buffer_.size());
  for (size_t i = 0; i < buffer_.size(); ++i) {
    float g = scale;
    if (fade && i < fade) g *= static_cast<float>(i) / fade;
    // The fade spans 66 samples and reaches exactly zero on the last one.
    if (fade && buffer_.size() - i <= fade) g *= static_cast<float>(buffer_.size() - i - 1) / fade;
    float v = std::clamp(buffer_[i] * g, -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

}  // namespace soundgen
