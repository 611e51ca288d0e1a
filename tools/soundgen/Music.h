// The looping music tracks, one per place in the game. Each is one turn of its loop: what rings
// past the end continues from the start, so the last and first samples meet.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

std::vector<int16_t> MusicHome();
std::vector<int16_t> MusicCampaign();
std::vector<int16_t> MusicBoss();
std::vector<int16_t> MusicDuel();
std::vector<int16_t> MusicStealth();
std::vector<int16_t> MusicXmas();

}  // namespace soundgen
