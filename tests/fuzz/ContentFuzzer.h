// The content fuzzer's one run: a room file's text played as a campaign room in the shipped
// play scene. libFuzzer drives it in the clang build (scripts/fuzz); test_fuzz replays the
// regression inputs and the shipped rooms through it.
#pragma once

#include <string>
#include <string_view>

namespace contentfuzz {

// The path the room is played under, and its file name in messages.
inline constexpr const char* kRoomPath = "Levels/Level 5";

struct Outcome {
  bool rejected = false;  // the loader refused the room with a ContentError
  std::string message;    // its text
};

// Writes `text` as the room, starts the play scene on it and plays 1.5 s: PLAY clicked, a
// press, a drag and a release. Anything but a clean run or a ContentError escapes.
Outcome PlayRoom(std::string_view text);

// Why a rejection does not say where the fault is (the room's file and a JSON pointer or a
// line and column); empty when it does.
std::string UnplacedRejection(const std::string& message);

}  // namespace contentfuzz
