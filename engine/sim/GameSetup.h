// Start-up shared by the window and the sim: content roots, the save folder's store, the
// scene list and the first scene.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class World;

namespace GameSetup {

// Installs every engine system up front, so none is first made inside another's hook; the
// preferences' frame commit last.
void InstallSystems(World& world);
// The game's own content folder: $VANTOR_CONTENT, else the installed one beside the executable
// (../share/vantor/content), else the one the build was made from.
std::filesystem::path DefaultContentDir();
// Content roots (extra folders first), the layer names, and the scene list of
// "Scenes/Build". Throws ContentError for malformed content.
void LoadContent(World& world, const std::vector<std::string>& extraContent);
// The same for a new world on the content already loaded, whose parsed resources stay cached.
void UseLoadedContent(World& world);
// Opens the preferences store in `saveDir`.
void OpenSave(const std::filesystem::path& saveDir);
// Loads scene 0 now; with `skipBoot`, scene 1 right after it (the boot scene's persistent
// objects are made first and survive).
void StartScenes(World& world, bool skipBoot);

}  // namespace GameSetup
}  // namespace engine
