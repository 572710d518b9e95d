/*
 * Builds the type tables of the render classes and installs the loaders that turn JSON entries and
 * .png files into render assets. registerRenderTypes() calls staticType() on each class, then
 * hands the current world's assets to registerRenderLoaders() if a world exists. Each loader
 * forwards to a factory of its asset class and returns the result as a shared Asset pointer.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorStateHook.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeMap.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

void registerRenderTypes() {
  Mesh::staticType();
  Material::staticType();
  Texture::staticType();
  Sprite::staticType();
  CubeMap::staticType();
  Renderer::staticType();
  MeshRenderer::staticType();
  SkinnedMeshRenderer::staticType();
  LineRenderer::staticType();
  ParticleEffect::staticType();
  Camera::staticType();
  Animator::staticType();
  AnimatorStateHook::staticType();
  Bounds::staticType();
  // Without a world there is no asset store to fill, so only the tables are built; a world made
  // later must get its loaders from its own registerRenderLoaders() call.
  if (World::exists()) registerRenderLoaders(world().assets());
}

void registerRenderLoaders(Assets& assets) {
  assets.registerJsonLoader("Mesh", [](const Json& data, const std::string& name, const std::string& file) -> std::shared_ptr<Asset> {
    return Mesh::fromJson(data, name, file);
  });
  assets.registerJsonLoader("Material",
                            [&assets](const Json& data, const std::string& name, const std::string& file) -> std::shared_ptr<Asset> {
                              // Material::fromJson also takes the store, hence the capture by
                              // reference: the store must still be alive whenever this loader
                              // runs.
                              return Material::fromJson(data, name, file, assets);
                            });
  assets.registerJsonLoader("CubeMap",
                            [](const Json& data, const std::string& name, const std::string& file) -> std::shared_ptr<Asset> {
                              return CubeMap::fromJson(data, name, file);
                            });
  assets.registerFileLoader(".png", [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
    // Sprite::load returns null for an unreadable image, and that null goes back to the caller as
    // it is.
    return Sprite::load(file, name);
  });
}

}  // namespace eng
