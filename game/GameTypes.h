#pragma once

namespace eng {
class World;
}

/// Builds the reflection table of every engine and game type, so that scenes can name them.
/// Idempotent; call once before loading content.
void registerGameTypes();
/// Prepares a new world for the game's content: asset loaders for meshes, materials and images.
void prepareWorld(eng::World& world);
