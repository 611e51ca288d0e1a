/*
 * Keeps the latest created component in a static handle and serves static reads from its config,
 * throwing when either is absent.
 */
#include "foundation/GameData.h"

#include <stdexcept>

#include "core/Log.h"

namespace Vantor {

void GameData::Describe(engine::TypeBuilder<GameData>& t) { t.Field("config", &GameData::config); }

void GameData::OnCreate() {
  data = this;
  // Only logs here; the exception comes later, at the first read through Config().
  if (!config) engine::Log::Error("GameData on '" + gameObject().name + "' has no config set");
}

const GameConfig& GameData::Config() {
  const GameData* current = data.Get();
  if (!current) throw std::logic_error("GameData read before a GameData component was created");
  if (!current->config)
    throw std::logic_error("GameData read, but the GameData on '" + current->gameObject().name +
                           "' has no config set");
  return *current->config;
}

}  // namespace Vantor

ENGINE_COMPONENT(Vantor::GameData)
