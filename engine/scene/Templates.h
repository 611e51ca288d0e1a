// Object trees from content (templates and scenes) and copies of live trees.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class World;

// Builds a detached tree from one template file's root entry; throws ContentError.
GameObject& BuildTemplate(World& world, const nlohmann::json& root, const std::string& file);
// Builds the objects of "Scenes/<name>" into the scene and runs their creation entries.
void BuildSceneContent(World& world, std::string_view sceneName);
// A detached copy of `source` and its subtree, references inside the tree remapped.
GameObject& CopyTree(World& world, const GameObject& source);

}  // namespace engine
