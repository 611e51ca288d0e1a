/*
 * Decides whether a manager that was not found deserves an error, which is so only for listed
 * names in the play scene.
 */
#include "foundation/Singleton.h"

#include <algorithm>
#include <string>

#include "core/Log.h"

namespace Vantor {

bool IsPlaySceneSingleton(std::string_view typeName) {
  return std::find(kPlaySceneSingletons.begin(), kPlaySceneSingletons.end(), typeName) !=
         kPlaySceneSingletons.end();
}

// Only logs; Singleton::Instance() then goes on to create the manager.
void ReportMissingSingleton(std::string_view typeName, std::string_view sceneName) {
  if (sceneName != kPlaySceneName || !IsPlaySceneSingleton(typeName)) return;
  engine::Log::Error("scene '" + std::string(sceneName) + "' holds no " + std::string(typeName) +
                     ": an empty one was made in its place; the scene must carry it");
}

}  // namespace Vantor
