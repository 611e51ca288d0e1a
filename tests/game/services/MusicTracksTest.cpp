// The committed music tracks: each is a seamless loop of a sensible length, and quieter than
// the effects it plays under.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The samples of a 16-bit mono WAV (the form the sound generator writes); empty if unreadable.
std::vector<int16_t> Samples(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  std::vector<uint8_t> b{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  std::vector<int16_t> out;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | uint32_t(b[at + 7]) << 24;
    if (std::string(b.begin() + at, b.begin() + at + 4) == "data") {
      for (size_t i = at + 8; i + 1 < b.size() && i < at + 8 + size; i += 2)
        out.push_back(static_cast<int16_t>(b[i] | b[i + 1] << 8));
      break;
    }
    at += 8 + size;
  }
  return out;
}

double Rms(const std::vector<int16_t>& s) {
  double e = 0;
  for (int16_t v : s) e += double(v) * v;
  return s.empty() ? 0 : std::sqrt(e / s.size());
}

// A click is a step at the loop point far above the steps the music itself makes: the step
// from the last sample back to the first must be no larger than the 99th percentile of all
// neighbouring steps.
bool LoopsWithoutAClick(const std::vector<int16_t>& s, int* seam, int* usual) {
  std::vector<int> steps;
  steps.reserve(s.size());
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  *usual = steps[steps.size() * 99 / 100];
  *seam = std::abs(s.front() - s.back());
  return *seam <= *usual;
}

constexpr int kRate = 22050;

TEST(MusicTracks, EachLoopsWithoutAClickAndStaysShortAndUnderTheEffects) {
  const double effects = Rms(Samples(VANTOR_SOURCE_DIR "/content/Sounds/Attack.wav"));
  ASSERT_GT(effects, 0);
  for (const char* name : {"Home", "Campaign", "Boss", "Duel", "Stealth", "Xmas"}) {
    SCOPED_TRACE(name);
    auto s = Samples(std::string(VANTOR_SOURCE_DIR "/content/Sounds/Music/") + name + ".wav");
    ASSERT_GT(s.size(), size_t{2 * kRate});
    EXPECT_LE(s.size(), size_t{15 * kRate}) << "short, so the repository stays small";
    int seam = 0, usual = 0;
    EXPECT_TRUE(LoopsWithoutAClick(s, &seam, &usual)) << "seam step " << seam << ", usual "
                                                      << usual;
    EXPECT_LT(Rms(s), effects) << "effects stay on top of the music";
  }
}

TEST(MusicTracks, ATrackCutMidWaveIsCaughtAsAClick) {
  // A 440 Hz tone stopped mid-cycle: the jump back to its first sample is the click heard.
  std::vector<int16_t> s(kRate / 2 + 7);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(8000 * std::sin(6.283185307 * 440 * i / kRate));
  int seam = 0, usual = 0;
  EXPECT_FALSE(LoopsWithoutAClick(s, &seam, &usual)) << "seam " << seam << ", usual " << usual;
}

}  // namespace
