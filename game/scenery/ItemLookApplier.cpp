#include "game/scenery/ItemLookApplier.h"

#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/Rope.h"
#include "game/shop/InventoryModel.h"
#include "game/shop/ItemModel.h"
#include "game/shop/ShopController.h"

const eng::TypeInfo& ItemLookApplier::staticType() {
  static const eng::TypeInfo& t = eng::describe<ItemLookApplier>("ItemLookApplier")
                                      .base<eng::Component>()
                                      .field<&ItemLookApplier::ColorProperty>()
                                      .hidden<&ItemLookApplier::shop>()
                                      .hidden<&ItemLookApplier::gameModel>()
                                      .hidden<&ItemLookApplier::inventory>()
                                      .method<&ItemLookApplier::Apply>()
                                      .done();
  return t;
}

void ItemLookApplier::onCreated() {
  eng::World& w = eng::world();
  // The game controller comes first in every scene load, so its model is there already; the shop
  // controller may be created after this component, but its inventory asset is set by then.
  GameController* controller = w.find<GameController>();
  gameModel = controller ? controller->GameModel() : nullptr;
  shop = w.find<ShopController>();
  inventory = shop ? shop->Model : nullptr;
  if (!gameModel)
    eng::Log::errorf("ItemLookApplier on '{}': no game controller with a game model; the look is not applied when a level starts",
                     object().name());
  if (!inventory)
    eng::Log::errorf("ItemLookApplier on '{}': no shop controller with an inventory; the selected items are not applied",
                     object().name());
  if (gameModel) gameModel->StateChangedEvent.subscribe(this, &ItemLookApplier::GameModelStateChangedEvent);
  if (inventory) inventory->ItemSelectedEvent.subscribe(this, &ItemLookApplier::InventoryModelItemSelectedEvent);
}

void ItemLookApplier::onDestroyed() {
  if (gameModel) gameModel->StateChangedEvent.unsubscribe(this, &ItemLookApplier::GameModelStateChangedEvent);
  if (inventory) inventory->ItemSelectedEvent.unsubscribe(this, &ItemLookApplier::InventoryModelItemSelectedEvent);
}

void ItemLookApplier::GameModelStateChangedEvent() {
  // StartMenu follows every level load: the level's shapes and ropes exist, none has moved yet.
  if (gameModel && gameModel->State == GameState::StartMenu) Apply();
}

void ItemLookApplier::InventoryModelItemSelectedEvent(std::shared_ptr<ItemModel> item) {
  eng::Scene* scene = eng::world().activeScene();
  if (!item || !scene) return;
  if (item->Type == ItemType::Skin) applySkin(*scene);
  else applyRope(*scene);
}

void ItemLookApplier::Apply() {
  eng::Scene* scene = eng::world().activeScene();
  if (!scene) return;
  applySkin(*scene);
  applyRope(*scene);
}

void ItemLookApplier::applySkin(eng::Scene& scene) const {
  ShopController* controller = shop.get();
  std::shared_ptr<ItemModel> skin = controller ? controller->GetSelectedSkin() : nullptr;
  if (!skin || skin->Type != ItemType::Skin) return;
  // Inactive shapes too: a shape switched on later must not show the authored colours.
  for (eng::SceneObject* o : scene.allObjects())
    for (BlendShape* shape : o->getAll<BlendShape>()) ApplySkin(*shape, *skin);
}

void ItemLookApplier::ApplySkin(BlendShape& shape, const ItemModel& skin) const {
  // Fresh copies per shape: the authored materials are shared with every other shape (and the
  // next level), and a clone made by a gate copies these references, so it keeps the skin.
  auto a = shape.materialA ? shape.materialA->copy() : std::make_shared<eng::Material>();
  auto b = shape.materialB ? shape.materialB->copy() : std::make_shared<eng::Material>();
  a->setColor(ColorProperty, skin.SkinColorA);
  b->setColor(ColorProperty, skin.SkinColorB);
  shape.materialA = a;
  shape.materialB = b;
  // The shape redraws its colours only when its blend value changes, and a group standing at the
  // start menu has not moved yet: repaint its own material copy (reached through its table, it is
  // private) at the current value, as the shape itself would.
  if (const eng::FieldInfo* own = BlendShape::staticType().field("baseMaterial")) {
    eng::Value v = own->get(static_cast<const void*>(&shape));
    if (auto* view = std::get_if<eng::ObjectView>(&v))
      if (auto* base = static_cast<eng::Material*>(view->ptr)) eng::Material::lerp(*a, *b, shape.blending, *base);
  }
}

void ItemLookApplier::applyRope(eng::Scene& scene) const {
  ShopController* controller = shop.get();
  std::shared_ptr<ItemModel> rope = controller ? controller->GetSelectedRope() : nullptr;
  if (!rope || rope->Type != ItemType::Rope) return;
  for (eng::SceneObject* o : scene.allObjects()) {
    if (!o->get<Rope>()) continue;
    eng::LineRenderer* line = o->get<eng::LineRenderer>();
    if (!line) continue;
    line->color = rope->RopeColor;
    line->width = rope->RopeWidth;
  }
}
