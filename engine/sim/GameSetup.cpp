#include "sim/GameSetup.h"

#include <SDL.h>

#include <cstdlib>

#include "anim/AnimatorSystem.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "physics/PhysicsSettings.h"
#include "physics/PhysicsWorld.h"
#include "prefs/Prefs.h"
#include "render/RenderSystem.h"
#include "scene/ContentError.h"
#include "scene/FieldCodec.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/World.h"
#include "sim/PrefsCommit.h"
#include "tween/TweenService.h"
#include "ui/UiSystem.h"

#ifndef VANTOR_DEFAULT_CONTENT
#define VANTOR_DEFAULT_CONTENT "content"
#endif
// Where an installed game keeps its content, from the folder of the executable.
#ifndef VANTOR_CONTENT_FROM_EXE
#define VANTOR_CONTENT_FROM_EXE "../share/vantor/content"
#endif

namespace engine::GameSetup {

void InstallSystems(World& world) {
  // Input routing first: the UI takes the finger before anything else sees it.
  UiSystem::Of(world);
  AudioSystem::Of(world);
  TweenService::Of(world);
  AnimatorSystem::Of(world);
  PhysicsWorld::Of(world);
  RenderSystem::Of(world);
  PrefsCommit::Of(world);
}

std::filesystem::path DefaultContentDir() {
  if (const char* env = std::getenv("VANTOR_CONTENT"); env && *env) return env;
  // An installed (or moved) game finds its own content first; the source folder the build was
  // made from serves a game run from its build tree.
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / VANTOR_CONTENT_FROM_EXE;
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(beside / "Scenes", ec)) {
      std::filesystem::path tidy = std::filesystem::weakly_canonical(beside, ec);
      return ec ? beside : tidy;
    }
  }
  return VANTOR_DEFAULT_CONTENT;
}

void LoadContent(World& world, const std::vector<std::string>& extraContent) {
  std::vector<std::filesystem::path> roots(extraContent.begin(), extraContent.end());
  roots.push_back(DefaultContentDir());
  Resources::SetRoots(roots);
  UseLoadedContent(world);
}

void UseLoadedContent(World& world) {
  // Every run says where its content came from, a restarted one too.
  Log::Info("content: " + Resources::Roots().back().string());
  // Layer names first: templates name layers.
  PhysicsSettings::LoadFromContent();

  auto build = Resources::LoadJson("Scenes/Build");
  if (!build) throw ContentError("Scenes/Build", "", "the scene list is missing");
  LoadContext ctx;
  ctx.file = "Scenes/Build.json";
  std::vector<std::string> scenes;
  auto it = build->find("scenes");
  if (it == build->end()) ctx.Fail("needs \"scenes\", the scene names by build index");
  {
    PointerScope at(ctx, "scenes");
    FieldCodec<std::vector<std::string>>::Load(*it, scenes, ctx);
  }
  if (scenes.size() < 2) ctx.Fail("needs the boot scene and the play scene");
  world.SetBuildScenes(scenes);
}

void OpenSave(const std::filesystem::path& saveDir) { Prefs::Open(saveDir / "prefs.db"); }

void StartScenes(World& world, bool skipBoot) {
  world.LoadSceneNow(world.BuildScenes()[0]);
  if (skipBoot) world.LoadSceneNow(world.BuildScenes()[1]);
}

}  // namespace engine::GameSetup
