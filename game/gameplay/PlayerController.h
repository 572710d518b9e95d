#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/util/HandleIndex.h"

class BlendShape;
namespace eng {
class SceneObject;
}

/// The level's player: turns the horizontal finger slide into the blend value, keeps the group of
/// active shapes, hands them the value each frame, spins them slowly and collects idle shapes the
/// group comes near. It counts finishes; winning and losing are decided elsewhere.
///
/// A shape stands in the group once: an idle shape within reach of several members in one frame
/// joins once, and AddShape on a member does nothing.
class PlayerController : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Finish events received from the group's shapes.
  int32_t finishedNum() const { return finishedNum_; }
  /// Shapes get 1 - blending; blending itself (what the HUD shows) is not inverted.
  bool invertBlending = false;
  /// The player's blend value, 0..1; the scene value is the start value.
  float blending = 0;
  /// Blend change per screen pixel of horizontal pointer travel, per second of frame time.
  float sensitivity = 0;
  /// Idle shapes are collected nearer than this × √2 (strictly) to a member of the group.
  float shapeActivateDistance = 0;
  /// The group, in the order of joining.
  std::vector<eng::Ref<BlendShape>> shapes;
  /// Idle shapes still waiting to be collected.
  std::vector<eng::Ref<BlendShape>> inActiveShapes;
  /// Parent of every member, made before the first frame.
  eng::Ref<eng::SceneObject> shapesParent;
  /// Pointer position (screen pixels) at the previous frame of the current press.
  eng::Vec3 prevInputPos{0.0f};

  int32_t activeShapesCount() const { return static_cast<int32_t>(shapes.size()); }
  /// A copy of the group, in list order.
  std::vector<eng::Ref<BlendShape>> activeShapes() const { return shapes; }

  /// Makes the shape a member: parented under shapesParent where it stands, woken (or held, while
  /// the group is held), watched for its finish and destruction.
  void AddShape(BlendShape* blendShape);
  /// While held the group stands where the level put it: its members stay out of physics, no
  /// slide changes the blend value, nothing spins and no idle shape is collected. Letting go
  /// wakes every member.
  void HoldStill(bool held);
  bool isHeld() const { return held_; }
  void onShapeFinished(BlendShape* shape);
  void OnShapeDestroyed(BlendShape* shape);

  void onBeforeFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  void ReadInput();
  void CollectShapes();
  eng::SceneObject* ShapesParent();

  int32_t finishedNum_ = 0;
  bool held_ = false;
  HandleIndex<BlendShape> members_;
  // The current press went down while this controller was running. One already down before the
  // level came up (held across a level load) steers nothing until it is lifted.
  bool pressCounts_ = false;
};
