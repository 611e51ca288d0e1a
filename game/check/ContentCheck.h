// `vantor check-content`: validates every room the game can load and lists each fault with
// its file and JSON pointer; the exit code is non-zero when there is any.
#pragma once

#include <string>
#include <vector>

namespace Vantor::Check {

// Arguments after "check-content": [--content DIR]... [ROOM.json]...
// Without room files, every room under Levels/ in the content roots is checked.
int ContentCheckMain(const std::vector<std::string>& args);

}  // namespace Vantor::Check
