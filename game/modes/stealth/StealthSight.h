// The sighting rule every watcher of a stealth room shares (guards, cameras, the boss), and the
// alarm's blinding of every cone, so that one sighting makes one loss.
#pragma once

#include <string>

namespace Vantor::Stealth {

class LineOfSight;

namespace StealthSight {

// The cone sees the hero: a ray struck "Player" or "PlayerMove", the hero stands farther than
// DistanceCheckMinStealth from the cone in the play plane, play has started and the room is
// not already lost.
bool SeesHero(const LineOfSight& cone);
// Whether the room's stealth boss lives (sightings count only then).
bool BossAlive();
// At the alarm: every cone of the room stops seeing (full length, nothing struck), and the
// sighting is traced as `stealth` {what: seen, by, kind}.
void RaiseAlarm(const std::string& by, const char* kind);

}  // namespace StealthSight
}  // namespace Vantor::Stealth
