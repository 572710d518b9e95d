/*
 * Ties a screen to its content object and to the game state. onCreated settles the content first,
 * then hides it if asked, and last looks up the controller and its model; Show and Hide then
 * switch the content and call the hook for derived screens. Missing content or a missing model is
 * only logged, so derived screens have to allow for a null GameModel.
 */
#include "game/core/HyperView.h"

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"

const eng::TypeInfo& HyperView::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperView>("HyperView")
                                      .base<eng::Component>()
                                      .field<&HyperView::HideOnAwake>()
                                      .field<&HyperView::View>()
                                      .hidden<&HyperView::GameModel>()
                                      .hidden<&HyperView::GameController>()
                                      .method<&HyperView::Show>()
                                      .method<&HyperView::Hide>()
                                      .property<&HyperView::IsVisible>()
                                      .done();
  return t;
}

void HyperView::onCreated() {
  if (!View.get() && object().childCount() > 0) View = object().child(0);
  if (!View.get())
    eng::Log::warningf("{} on '{}' has no content: View is not set and the object has no child; it shows nothing", type().name(),
                       object().name());
  // Runs before the two lookups below, so an OnHide called from here cannot rely on GameController
  // or GameModel yet.
  if (HideOnAwake) Hide();
  GameController = eng::world().find<::GameController>();
  GameModel = GameController ? GameController->GameModel() : nullptr;
  if (!GameModel)
    eng::Log::warningf("{} on '{}': no GameController with a game model in the loaded scenes; it follows no game state", type().name(),
                       object().name());
}

void HyperView::Hide() {
  // OnHide follows even when there is no content or it was already off, so it may run several
  // times without a Show between.
  if (eng::SceneObject* content = View.get()) content->setActive(false);
  OnHide();
}

void HyperView::Show() {
  if (eng::SceneObject* content = View.get()) content->setActive(true);
  OnShow();
}

bool HyperView::IsVisible() const {
  eng::SceneObject* content = View.get();
  return content && content->activeInHierarchy();
}
