#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class World;
class SceneObject;
class Graphic;
class Canvas;

/// Routes the primary pointer to the user interface once per frame, after the frame hooks: it reads
/// this frame's input (down, up, held, position) and sends down, up, click and drag events to the
/// handlers of the top-most element under the pointer (see PointerHandler and DragHandler).
///
/// Top-most: canvases by sort order (equal ones in scene order), and within a canvas the hierarchy
/// order, later siblings and children over earlier ones. An element takes part when it is an active
/// graphic that is a raycast target, on an enabled canvas, under canvas groups that block raycasts,
/// and the pointer is inside its rectangle and inside every rectangle mask above it.
///
/// At every render it hands the render backend its draw list (see buildDrawList), after the scene.
///
/// It adds itself to the world on construction and removes itself when destroyed; make it after
/// the world and drop it before.
class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Pixels the pointer must travel while held before a drag begins.
  float dragThreshold = 10;

  /// Every graphic to draw, back to front.
  std::vector<Graphic*> drawOrder() const;
  /// The draw list of this moment: the labels that stand in the scene, then every graphic of
  /// drawOrder with its clip, fade and picture.
  void buildDrawList(UiDrawList& list) const;
  /// The top-most element under a screen point that the pointer can hit, or null.
  Graphic* raycast(const Vec2& screenPoint) const;
  /// The object that took the current press (null when the pointer is up).
  SceneObject* pressed() const { return press_.receiver.get(); }

  void frame(float frameSeconds) override;

 private:
  struct Press {
    bool active = false;
    Ref<SceneObject> receiver;
    Ref<SceneObject> dragReceiver;
    Ref<SceneObject> hit;
    Vec2 pressPosition{0, 0};
    Vec2 lastPosition{0, 0};
    bool dragging = false;
    bool clickable = true;
  };
  void pointerDown(const Vec2& position);
  void pointerMove(const Vec2& position);
  void pointerUp(const Vec2& position, bool cancelled = false);
  PointerEvent event(const Vec2& position, const Ref<SceneObject>& hit) const;

  World* world_;
  Press press_;
  UiDrawList drawList_;
};

}  // namespace eng
