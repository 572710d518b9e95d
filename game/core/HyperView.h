#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class GameController;
class GameModel;

/// Base of every screen: its visible content is one scene object that Show and Hide switch on and
/// off, while the view component itself stays active (it keeps hearing events when hidden).
class HyperView : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Hide when created.
  bool HideOnAwake = true;
  /// The content; when left empty the first child of the view's object is taken at creation.
  eng::Ref<eng::SceneObject> View;

  /// Takes the content, hides when asked to, and finds the game controller and its model. Views
  /// with a creation step of their own run this one first.
  void onCreated() override;

  /// Switches the content off, then OnHide().
  virtual void Hide();
  /// Switches the content on, then OnShow().
  virtual void Show();
  /// The content and every parent of it are active.
  virtual bool IsVisible() const;
  virtual void OnShow() {}
  virtual void OnHide() {}

 protected:
  /// The game controller's model; null when the scenes hold no game controller.
  std::shared_ptr<::GameModel> GameModel;
  eng::Ref<::GameController> GameController;
};
