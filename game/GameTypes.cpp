/*
 * Readies the program to load its content in two steps. Type registration takes no world and runs
 * through the engine's modules before the game's own, while prepareWorld adds loaders to the
 * assets of the one world it is given, so another world needs its own call.
 */
#include "game/GameTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/devtools/DevtoolsTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/monetisation/MonetisationTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/shop/ShopTypes.h"
#include "game/ui/UiViewTypes.h"
#include "game/ui/protoui/ProtoUiTypes.h"
#include "game/util/UtilTypes.h"

void registerGameTypes() {
  eng::AudioSource::staticType();
  eng::registerPhysicsTypes();
  eng::registerRenderTypes();
  eng::registerUiTypes();
  registerGameCoreTypes();
  registerUtilTypes();
  registerFlowTypes();
  registerDevtoolsTypes();
  registerMonetisationTypes();
  registerGameplayTypes();
  registerSceneryTypes();
  registerShopTypes();
  registerUiViewTypes();
  registerProtoUiTypes();
}

void prepareWorld(eng::World& world) {
  eng::registerRenderLoaders(world.assets());
  // Sounds are decoded by the audio backend on first play; the asset only knows its file.
  world.assets().registerFileLoader(".wav", [](const std::filesystem::path& file, const std::string& name) {
    // The clip is handed over with just a name and a path; this loader does not open the file
    // itself.
    auto clip = std::make_shared<eng::AudioClip>();
    clip->setAssetName(name);
    clip->setFile(file.string());
    // The lambda's return type is deduced from this line, so the conversion makes it return the
    // base pointer.
    return std::shared_ptr<eng::Asset>(clip);
  });
}
