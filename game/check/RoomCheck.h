// The room validator: what makes a room playable and readable, checked on the JSON the level
// loader reads. Templates the room names are read through the content roots.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vantor::Check {

// One fault: the room file, the JSON pointer of the entry or value at fault, and what is wrong.
struct Problem {
  std::string file;
  std::string pointer;
  std::string message;

  std::string ToString() const;
};

// Every fault of one room: its foes and the hero's start (on a floor, inside the walls),
// pieces outside the walls, overlapping solid pieces, ledges without a "Ground" top and a
// "Celing" underside, and references to objects, templates or materials that do not exist.
std::vector<Problem> CheckRoom(const nlohmann::json& room, const std::string& file);

}  // namespace Vantor::Check
