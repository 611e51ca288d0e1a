#include "Music.h"

#include "Synth.h"

namespace soundgen {

namespace {

// Quieter than the effects, so a strike or a coin always sits on top of the music.
constexpr float kMusicLoudness = 0.09f;
constexpr float kMusicPeak = 0.6f;

struct Step {
  float beat;  // from the start of the loop
  float beats;
  int midi;
};

// Four bars of four beats: a chord pad and a bass per bar, a melody, and a drum pattern given
// as one character per eighth note ('k' kick, 's' snare, 'h' hat, '.' rest), repeated per bar.
struct Groove {
  float bpm;
  int chords[4][3];
  int bass[4];
  std::vector<Step> melody;
  const char* drums = "........";
  Wave lead = Wave::Triangle;
  Wave pad = Wave::Sine;
  float leadAmp = 0.35f;
  float padAmp = 0.14f;
  float bassAmp = 0.4f;
  bool bassEighths = false;  // a pulsing bass instead of one long note a bar
};

std::vector<int16_t> Render(const Groove& g) {
  const float beat = 60.0f / g.bpm;
  const float bar = 4 * beat;
  Synth s(4 * bar, true);
  for (int b = 0; b < 4; ++b) {
    const float at = b * bar;
    // Pads overlap into the next bar a little so chord changes are smooth.
    for (int n : g.chords[b]) s.Note(at, bar * 1.1f, n, g.pad, g.padAmp, {0.25f, 0.4f, 0.3f});
    if (g.bassEighths) {
      for (int e = 0; e < 8; ++e)
        s.Note(at + e * beat / 2, beat / 2, g.bass[b], Wave::Triangle, g.bassAmp,
               {0.004f, 5.0f, 0.03f});
    } else {
      s.Note(at, bar, g.bass[b], Wave::Triangle, g.bassAmp, {0.01f, 0.8f, 0.1f});
    }
    for (int e = 0; e < 8 && g.drums[e]; ++e) {
      const float t = at + e * beat / 2;
      switch (g.drums[e]) {
        case 'k':
          s.Tone(t, 0.18f, 140, 45, Wave::Sine, 0.55f, {0.002f, 18, 0.02f});
          break;
        case 's':
          s.Noise(t, 0.16f, 900, 5000, 0.35f, {0.002f, 22, 0.02f});
          s.Tone(t, 0.08f, 220, 160, Wave::Sine, 0.2f, {0.002f, 30, 0.02f});
          break;
        case 'h':
          s.Noise(t, 0.05f, 6000, 10000, 0.15f, {0.001f, 60, 0.01f});
          break;
        default:
          break;
      }
    }
  }
  for (const Step& m : g.melody)
    s.Note(m.beat * beat, m.beats * beat, m.midi, g.lead, g.leadAmp, {0.01f, 1.5f, 0.05f});
  return s.Render(kMusicLoudness, kMusicPeak, false);
}

}  // namespace

// Easy and bright: a major progression with a lazy tune, for the home screen and the boot bar.
std::vector<int16_t> MusicHome() {
  Groove g{96,
           {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
           {36, 33, 29, 31},
           {{0, 1.5f, 72}, {1.5f, 0.5f, 74}, {2, 2, 76}, {4, 1, 72}, {5, 1, 69}, {6, 2, 72},
            {8, 1.5f, 69}, {9.5f, 0.5f, 72}, {10, 2, 77}, {12, 1, 74}, {13, 1, 71}, {14, 2, 67}},
           "k.h.s.h."};
  g.lead = Wave::Sine;
  return Render(g);
}

// Driving and hopeful, for the campaign rooms.
std::vector<int16_t> MusicCampaign() {
  Groove g{124,
           {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
           {33, 29, 36, 31},
           {{0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 1, 76}, {2.5f, 0.5f, 74}, {3, 1, 72},
            {4, 0.5f, 69}, {4.5f, 0.5f, 72}, {5, 1, 77}, {6, 2, 76}, {8, 1, 79}, {9, 1, 76},
            {10, 1, 72}, {11, 1, 74}, {12, 0.5f, 74}, {12.5f, 0.5f, 76}, {13, 1, 74}, {14, 2, 71}},
           "khshkhsh"};
  g.bassEighths = true;
  g.lead = Wave::Square;
  g.leadAmp = 0.22f;
  return Render(g);
}

// Low, minor and heavy, for the boss rooms.
std::vector<int16_t> MusicBoss() {
  Groove g{132,
           {{52, 55, 59}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}},
           {28, 28, 24, 26},
           {{0, 1, 64}, {1, 1, 67}, {2, 2, 71}, {4, 1, 70}, {5, 1, 67}, {6, 2, 64},
            {8, 1, 60}, {9, 1, 64}, {10, 2, 67}, {12, 1, 66}, {13, 1, 62}, {14, 2, 59}},
           "kkshk.sh"};
  g.bassEighths = true;
  g.lead = Wave::Saw;
  g.pad = Wave::Saw;
  g.leadAmp = 0.25f;
  g.padAmp = 0.08f;
  return Render(g);
}

// Quick and taunting, for the duel.
std::vector<int16_t> MusicDuel() {
  Groove g{140,
           {{50, 53, 57}, {48, 52, 55}, {46, 50, 53}, {45, 49, 52}},
           {26, 24, 22, 21},
           {{0, 0.5f, 74}, {0.5f, 0.5f, 72}, {1, 0.5f, 74}, {1.5f, 0.5f, 77}, {2, 1, 74},
            {4, 0.5f, 72}, {4.5f, 0.5f, 70}, {5, 0.5f, 72}, {5.5f, 0.5f, 76}, {6, 1, 72},
            {8, 0.5f, 70}, {8.5f, 0.5f, 69}, {9, 0.5f, 70}, {9.5f, 0.5f, 74}, {10, 1, 70},
            {12, 1, 69}, {13, 1, 73}, {14, 2, 76}},
           "k.skk.sh"};
  g.bassEighths = true;
  g.lead = Wave::Square;
  g.leadAmp = 0.2f;
  return Render(g);
}

// Sparse and hushed: a soft pulse and a few high notes, for sneaking past the guards.
std::vector<int16_t> MusicStealth() {
  Groove g{84,
           {{45, 48, 52}, {45, 48, 52}, {41, 45, 48}, {44, 47, 52}},
           {33, 33, 29, 32},
           {{1, 0.5f, 76}, {3, 0.5f, 75}, {5, 0.5f, 76}, {7, 1, 72}, {9, 0.5f, 77},
            {11, 0.5f, 76}, {13, 0.5f, 74}, {15, 1, 71}},
           "h..hh..h"};
  g.lead = Wave::Sine;
  g.leadAmp = 0.25f;
  g.padAmp = 0.1f;
  g.bassAmp = 0.3f;
  return Render(g);
}

// Jingling and merry, for the Christmas rooms.
std::vector<int16_t> MusicXmas() {
  Groove g{120,
           {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}},
           {36, 41, 43, 36},
           {{0, 0.5f, 76}, {0.5f, 0.5f, 76}, {1, 1, 76}, {2, 0.5f, 76}, {2.5f, 0.5f, 76},
            {3, 1, 76}, {4, 0.5f, 76}, {4.5f, 0.5f, 79}, {5, 0.75f, 72}, {5.75f, 0.25f, 74},
            {6, 2, 76}, {8, 0.5f, 77}, {8.5f, 0.5f, 77}, {9, 0.75f, 77}, {9.75f, 0.25f, 77},
            {10, 0.5f, 77}, {10.5f, 0.5f, 76}, {11, 1, 76}, {12, 0.5f, 79}, {12.5f, 0.5f, 79},
            {13, 0.5f, 77}, {13.5f, 0.5f, 74}, {14, 2, 72}},
           "k.hhk.hh"};
  g.lead = Wave::Triangle;
  g.leadAmp = 0.3f;
  return Render(g);
}

}  // namespace soundgen
