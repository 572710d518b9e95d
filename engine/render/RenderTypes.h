#pragma once

namespace eng {

class Assets;

/// Builds the reflection tables of every render type, so that scenes can name them, and registers
/// the render loaders with the current world's assets when a world exists.
void registerRenderTypes();
/// Lets an asset store read meshes, materials and cube maps from JSON and images from .png files.
/// Every world needs it once.
void registerRenderLoaders(Assets& assets);

}  // namespace eng
