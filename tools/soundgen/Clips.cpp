#include "Clips.h"

#include "Music.h"
#include "Synth.h"

namespace soundgen {

namespace {

constexpr float kLoudness = 0.16f;
constexpr float kPeak = 0.85f;

Envelope Pluck(float decay) { return {0.003f, decay, 0.02f}; }
Envelope Pad(float attack, float decay) { return {attack, decay, 0.08f}; }

std::vector<int16_t> Done(const Synth& s) { return s.Render(kLoudness, kPeak, true); }

// A short bright blip, the same for every button.
std::vector<int16_t> Ui() {
  Synth s(0.12f);
  s.Tone(0, 0.1f, 880, 1320, Wave::Sine, 0.8f, Pluck(30));
  s.Tone(0, 0.06f, 1760, 1760, Wave::Triangle, 0.2f, Pluck(50));
  return Done(s);
}

// A rising major fanfare that ends on a held chord.
std::vector<int16_t> Win() {
  Synth s(1.3f);
  const int run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    s.Note(i * 0.11f, 0.2f, run[i], Wave::Square, 0.3f, Pluck(8));
    s.Note(i * 0.11f, 0.2f, run[i], Wave::Triangle, 0.4f, Pluck(8));
  }
  for (int n : {72, 76, 79, 84}) s.Note(0.44f, 0.86f, n, Wave::Triangle, 0.3f, Pad(0.02f, 2.5f));
  s.Note(0.44f, 0.86f, 48, Wave::Sine, 0.4f, Pad(0.02f, 2.5f));
  return Done(s);
}

// The classic two-step coin chime.
std::vector<int16_t> CollectMoney() {
  Synth s(0.4f);
  s.Note(0, 0.07f, 83, Wave::Square, 0.5f, {0.002f, 0, 0.01f});
  s.Note(0.07f, 0.33f, 88, Wave::Square, 0.5f, Pluck(9));
  s.Note(0.07f, 0.33f, 100, Wave::Sine, 0.15f, Pluck(14));
  return Done(s);
}

// A quick shuffle of pentatonic ticks that speeds up, like a wheel spinning.
std::vector<int16_t> Random() {
  Synth s(1.0f);
  const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88};
  const int order[] = {0, 3, 1, 5, 2, 6, 4, 7, 3, 6, 5, 7};
  float t = 0;
  for (int i = 0; i < 12; ++i) {
    s.Note(t, 0.08f, scale[order[i]], Wave::Triangle, 0.6f, Pluck(25));
    t += 0.1f - i * 0.004f;
  }
  s.Note(t, 0.2f, 96, Wave::Sine, 0.4f, Pluck(12));
  return Done(s);
}

// A shimmering chord that blooms, with sparkles on top.
std::vector<int16_t> SkinUnlock() {
  Synth s(1.3f);
  const int chord[] = {72, 76, 79, 83};
  for (int i = 0; i < 4; ++i)
    s.Tone(i * 0.06f, 1.2f - i * 0.06f, Synth::MidiToHz(chord[i]), Synth::MidiToHz(chord[i]),
           Wave::Sine, 0.35f, Pad(0.05f, 1.8f), 5.5f, 0.004f);
  const int sparkle[] = {91, 95, 96, 100, 103};
  for (int i = 0; i < 5; ++i)
    s.Note(0.2f + i * 0.12f, 0.25f, sparkle[i], Wave::Sine, 0.18f, Pluck(14));
  return Done(s);
}

// Four tick-tocks of a mantel clock.
std::vector<int16_t> Clock() {
  Synth s(2.0f);
  for (int i = 0; i < 4; ++i) {
    float at = i * 0.5f;
    float hz = i % 2 ? 1900.0f : 2500.0f;
    s.Noise(at, 0.03f, hz * 0.7f, hz * 1.3f, 0.8f, Pluck(120));
    s.Tone(at, 0.05f, hz, hz, Wave::Sine, 0.3f, Pluck(80));
  }
  return Done(s);
}

// A two-tone siren.
std::vector<int16_t> Alarm() {
  Synth s(1.2f);
  for (int i = 0; i < 4; ++i) {
    float hz = i % 2 ? 660.0f : 880.0f;
    s.Tone(i * 0.3f, 0.3f, hz, hz, Wave::Square, 0.35f, {0.01f, 0, 0.02f});
  }
  return Done(s);
}

// A heavy mechanism sliding, then a clunk.
std::vector<int16_t> Gate() {
  Synth s(0.7f);
  s.Tone(0, 0.5f, 120, 85, Wave::Saw, 0.35f, {0.03f, 0.5f, 0.05f}, 18, 0.04f);
  s.Noise(0, 0.5f, 80, 600, 0.3f, {0.03f, 0.5f, 0.05f});
  s.Tone(0.5f, 0.2f, 160, 60, Wave::Sine, 0.9f, Pluck(18));
  s.Noise(0.5f, 0.08f, 200, 1800, 0.5f, Pluck(40));
  return Done(s);
}

// One second of mains hum with crackles; its cycles fit the clip so it loops cleanly.
std::vector<int16_t> Electric() {
  Synth s(1.0f);
  s.LoopTone(100, Wave::Saw, 0.35f);
  s.LoopTone(200, Wave::Square, 0.12f);
  s.LoopTone(50, Wave::Sine, 0.2f);
  const float crackles[] = {0.07f, 0.23f, 0.31f, 0.52f, 0.66f, 0.71f, 0.88f};
  for (float at : crackles) s.Noise(at, 0.04f, 1500, 6000, 0.5f, {0.001f, 60, 0.005f});
  return s.Render(kLoudness, kPeak, false);
}

// A bright metallic stab.
std::vector<int16_t> Spike() {
  Synth s(0.35f);
  for (float hz : {1800.0f, 2650.0f, 3900.0f})
    s.Tone(0, 0.35f, hz, hz * 0.98f, Wave::Sine, 0.3f, Pluck(14));
  s.Noise(0, 0.03f, 2000, 8000, 0.6f, Pluck(80));
  return Done(s);
}

// A hollow wooden knock.
std::vector<int16_t> WoodBlock() {
  Synth s(0.3f);
  s.Tone(0, 0.3f, 320, 190, Wave::Sine, 0.8f, Pluck(22));
  s.Tone(0, 0.12f, 780, 700, Wave::Triangle, 0.25f, Pluck(40));
  s.Noise(0, 0.04f, 500, 1500, 0.4f, Pluck(70));
  return Done(s);
}

// Planks cracking apart.
std::vector<int16_t> Crate() {
  Synth s(0.55f);
  s.Tone(0, 0.25f, 170, 90, Wave::Sine, 0.7f, Pluck(16));
  s.Noise(0, 0.35f, 300, 2500, 0.6f, Pluck(10));
  const float splinters[] = {0.04f, 0.09f, 0.13f, 0.2f, 0.27f};
  for (float at : splinters) s.Noise(at, 0.025f, 1500, 5000, 0.45f, Pluck(90));
  return Done(s);
}

// Rock crumbling into gravel.
std::vector<int16_t> Clay() {
  Synth s(0.55f);
  s.Noise(0, 0.5f, 60, 700, 0.7f, Pluck(7));
  s.Tone(0, 0.15f, 110, 70, Wave::Sine, 0.5f, Pluck(20));
  const float bits[] = {0.06f, 0.12f, 0.16f, 0.24f, 0.31f, 0.38f};
  for (float at : bits) s.Noise(at, 0.03f, 400, 1800, 0.35f, Pluck(70));
  return Done(s);
}

// A rope snapping: a snip and a falling twang.
std::vector<int16_t> Weight() {
  Synth s(0.45f);
  s.Noise(0, 0.05f, 3000, 9000, 0.6f, Pluck(60));
  s.Tone(0.02f, 0.4f, 330, 150, Wave::Triangle, 0.6f, Pluck(8), 7, 0.01f);
  return Done(s);
}

// A deep boom with a roar that darkens as it fades.
std::vector<int16_t> Bomb() {
  Synth s(1.1f);
  s.Tone(0, 0.9f, 85, 35, Wave::Sine, 1.0f, {0.005f, 4, 0.1f});
  s.Noise(0, 1.1f, 30, 3500, 0.9f, {0.003f, 3.2f, 0.1f}, 30, 250);
  s.Noise(0, 0.06f, 500, 6000, 0.5f, Pluck(50));
  return Done(s);
}

// A blade cutting the air.
std::vector<int16_t> Slash() {
  Synth s(0.28f);
  s.Noise(0, 0.26f, 1200, 3000, 0.8f, {0.05f, 12, 0.03f}, 2500, 7000);
  s.Tone(0.05f, 0.15f, 2400, 1800, Wave::Sine, 0.12f, Pluck(25));
  return Done(s);
}

// A solid body punch.
std::vector<int16_t> Hit() {
  Synth s(0.28f);
  s.Tone(0, 0.28f, 160, 55, Wave::Sine, 1.0f, Pluck(14));
  s.Noise(0, 0.05f, 200, 2500, 0.6f, Pluck(55));
  return Done(s);
}

// A quick whoosh that ends in a snappy strike.
std::vector<int16_t> Attack() {
  Synth s(0.32f);
  s.Noise(0, 0.1f, 600, 2000, 0.5f, {0.04f, 10, 0.01f}, 1500, 5000);
  s.Tone(0.09f, 0.23f, 240, 110, Wave::Triangle, 0.8f, Pluck(16));
  s.Noise(0.09f, 0.04f, 1000, 6000, 0.5f, Pluck(70));
  return Done(s);
}

// A low falling groan.
std::vector<int16_t> DeathGrunt() {
  Synth s(0.55f);
  s.Tone(0, 0.55f, 150, 85, Wave::Saw, 0.6f, {0.03f, 3, 0.08f}, 9, 0.03f);
  s.Tone(0, 0.55f, 300, 170, Wave::Triangle, 0.2f, {0.03f, 4, 0.08f}, 9, 0.03f);
  s.Noise(0, 0.2f, 200, 900, 0.25f, {0.02f, 8, 0.05f});
  return Done(s);
}

// A ringing clang off a metal shield.
std::vector<int16_t> Shield() {
  Synth s(0.6f);
  for (float hz : {520.0f, 1380.0f, 2210.0f, 3050.0f})
    s.Tone(0, 0.6f, hz, hz, Wave::Sine, 0.25f, Pluck(7));
  s.Noise(0, 0.03f, 1500, 7000, 0.5f, Pluck(90));
  return Done(s);
}

// The web shooting out: a thwip that drops in pitch.
std::vector<int16_t> WebSwing() {
  Synth s(0.25f);
  s.Noise(0, 0.12f, 2500, 8000, 0.5f, Pluck(30), 1500, 5000);
  s.Tone(0, 0.22f, 1400, 380, Wave::Sine, 0.6f, Pluck(14));
  return Done(s);
}

// Announcer jingles: each streak climbs higher and lasts longer than the one before.
struct Jingle {
  std::vector<int> notes;
  float step;
  Wave lead;
  int bass;  // MIDI of a held bass note, 0 for none
  bool drum;
};

std::vector<int16_t> Play(const Jingle& j) {
  float tail = 0.45f;
  Synth s(j.notes.size() * j.step + tail);
  for (size_t i = 0; i < j.notes.size(); ++i) {
    bool last = i + 1 == j.notes.size();
    float dur = last ? j.step + tail : j.step * 1.3f;
    s.Note(i * j.step, dur, j.notes[i], j.lead, 0.35f, Pluck(last ? 3.5f : 9));
    s.Note(i * j.step, dur, j.notes[i] + 12, Wave::Sine, 0.12f, Pluck(last ? 4 : 12));
    if (j.drum) s.Tone(i * j.step, 0.12f, 150, 50, Wave::Sine, 0.5f, Pluck(30));
  }
  if (j.bass) s.Note(0, s.seconds(), j.bass, Wave::Triangle, 0.35f, Pad(0.02f, 1.2f));
  return Done(s);
}

std::vector<int16_t> DoubleKill() { return Play({{67, 72}, 0.12f, Wave::Triangle, 0, false}); }
std::vector<int16_t> TripleKill() { return Play({{67, 72, 76}, 0.11f, Wave::Triangle, 0, false}); }
std::vector<int16_t> UltraKill() { return Play({{72, 76, 79, 84}, 0.1f, Wave::Square, 0, false}); }
std::vector<int16_t> Rampage() { return Play({{62, 65, 69, 74, 77}, 0.1f, Wave::Saw, 50, true}); }
std::vector<int16_t> Unstoppable() {
  return Play({{64, 67, 71, 76, 79, 83}, 0.09f, Wave::Square, 52, false});
}
std::vector<int16_t> WickedSick() {
  return Play({{69, 68, 69, 76, 75, 76}, 0.09f, Wave::Saw, 45, true});
}
std::vector<int16_t> MonsterKill() {
  return Play({{48, 51, 55, 58, 60, 63, 67}, 0.09f, Wave::Saw, 36, true});
}
std::vector<int16_t> Godlike() {
  return Play({{72, 74, 76, 77, 79, 81, 83, 84}, 0.08f, Wave::Square, 48, true});
}

}  // namespace

const std::vector<ClipRecipe>& Clips() {
  static const std::vector<ClipRecipe> clips = {
      {"UI", Ui},
      {"Win", Win},
      {"Collect_money", CollectMoney},
      {"Random", Random},
      {"Skin_unlock", SkinUnlock},
      {"Clock", Clock},
      {"Alarm", Alarm},
      {"Gate", Gate},
      {"Electric", Electric},
      {"Spike", Spike},
      {"WoodBlock", WoodBlock},
      {"Crate", Crate},
      {"Clay", Clay},
      {"Weight", Weight},
      {"Bomb", Bomb},
      {"Slash", Slash},
      {"Hit", Hit},
      {"Attack", Attack},
      {"DeathGrunt", DeathGrunt},
      {"Shield", Shield},
      {"WebSwing", WebSwing},
      {"DoubleKill", DoubleKill},
      {"TripleKill", TripleKill},
      {"UltraKill", UltraKill},
      {"Rampage", Rampage},
      {"Unstoppable", Unstoppable},
      {"WickedSick", WickedSick},
      {"MonsterKill", MonsterKill},
      {"Godlike", Godlike},
      // The music, one loop per place; the game picks the track by what is on screen.
      {"Music/Home", MusicHome},
      {"Music/Campaign", MusicCampaign},
      {"Music/Boss", MusicBoss},
      {"Music/Duel", MusicDuel},
      {"Music/Stealth", MusicStealth},
      {"Music/Xmas", MusicXmas},
  };
  return clips;
}

}  // namespace soundgen
