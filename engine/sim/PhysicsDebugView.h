// Draws the physics colliders, contacts and rays through the renderer's debug lines, in the
// play plane; switched on by --debug-draw.
#pragma once

namespace engine {

class World;

namespace PhysicsDebugView {
void Install(World& world);
}

}  // namespace engine
