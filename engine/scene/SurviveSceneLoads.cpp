/*
 * Hands its own object to the world's DontDestroyOnLoad on creation.
 */
#include "scene/SurviveSceneLoads.h"

#include "scene/World.h"

namespace engine {

void SurviveSceneLoads::OnCreate() { world().DontDestroyOnLoad(gameObject()); }

}  // namespace engine

ENGINE_COMPONENT(engine::SurviveSceneLoads)
