// Anchor of the game library; subsystems add their own files beside it.
namespace Vantor {
int GameModuleAnchor() { return 0; }
}  // namespace Vantor
