// A tiny offline synthesiser: tones, noise and filters mixed into one mono float buffer,
// rendered as 16-bit samples. Deterministic: the same calls give the same bytes everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Square, Saw };

// How a sound's loudness moves over its duration.
struct Envelope {
  float attack = 0.005f;  // seconds of rise
  float decay = 4.0f;     // exponential fall rate per second after the attack (0: flat)
  float release = 0.01f;  // seconds of fade at the very end
};

class Synth {
 public:
  static constexpr int kRate = 22050;

  // With `wrap`, whatever rings past the end continues from the start, so the buffer is one
  // turn of a loop with no seam.
  explicit Synth(float seconds, bool wrap = false);

  // A tone gliding exponentially from `f0` to `f1` Hz over `dur` seconds from `at`.
  // `vibratoHz`/`vibratoDepth` (a fraction of the frequency) add a wobble.
  void Tone(float at, float dur, float f0, float f1, Wave wave, float amp, Envelope env = {},
            float vibratoHz = 0, float vibratoDepth = 0);
  // A musical note by MIDI number (69 = A4 = 440 Hz).
  void Note(float at, float dur, int midi, Wave wave, float amp, Envelope env = {});
  // Noise band-passed between `lowHz` and `highHz`, both gliding linearly to the `…End`
  // values over the duration; `lowHz` 0 leaves the bottom open.
  void Noise(float at, float dur, float lowHz, float highHz, float amp, Envelope env = {},
             float lowHzEnd = -1, float highHzEnd = -1);
  // A continuous tone over the whole buffer with no envelope, whose cycles fit the buffer
  // exactly, so the clip loops without a seam.
  void LoopTone(float hz, Wave wave, float amp);

  // Scales the mix to an RMS loudness of `rms` (so clips sound equally loud) but never past
  // `peak`, and converts; `fadeEdges` adds 3 ms fades against clicks.
  std::vector<int16_t> Render(float rms, float peak, bool fadeEdges) const;
  float seconds() const { return static_cast<float>(buffer_.size()) / kRate; }

  static float MidiToHz(int midi);

 private:
  float NextNoise();
  static float Sample(Wave wave, double phase, double hz);
  static float Gain(const Envelope& env, float t, float dur);

  // The buffer index of sample `i` of something starting at `start`, or npos past the end.
  size_t At(size_t start, size_t i) const;

  std::vector<float> buffer_;
  bool wrap_ = false;
  uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace soundgen
