/*
 * Lowers the camera after the shapes have moved in a frame. The work has two stages: the group's
 * average and lowest heights give a target, kept in height, which can only sink; the camera then
 * closes part of the gap to it. With no player or no active shapes the camera stays where it is.
 */
#include "game/gameplay/CameraFollower.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/FinishPlatform.h"
#include "game/gameplay/PlayerController.h"

const eng::TypeInfo& CameraFollower::staticType() {
  static const eng::TypeInfo& t = eng::describe<CameraFollower>("CameraFollower")
                                      .base<eng::Component>()
                                      .field<&CameraFollower::followSpeed>()
                                      .field<&CameraFollower::maxMinAverageDist>()
                                      .field<&CameraFollower::myCamera>()
                                      .field<&CameraFollower::playerController>()
                                      .field<&CameraFollower::height>()
                                      .done();
  return t;
}

void CameraFollower::onCreated() {
  myCamera = object().get<eng::Camera>();
  playerController = eng::world().find<PlayerController>();
  if (!playerController)
    eng::Log::warningf("CameraFollower on '{}' found no PlayerController; the camera stays where it is", object().name());
  // Starting at the camera's own height means the first target can only pull it down.
  height = object().position().y;
}

void CameraFollower::onAfterFrame() {
  // The flag is set whatever the search finds, so a level without a finish is not searched again
  // on each frame.
  if (!floorLooked_) {
    floorLooked_ = true;
    if (::Finish* finish = eng::world().find<::Finish>()) {
      float lowest = finish->object().position().y;
      for (const eng::Ref<FinishPlatform>& platform : finish->platforms)
        if (const FinishPlatform* p = platform.get()) lowest = std::min(lowest, p->object().position().y);
      floor_ = lowest;
    }
  }
  PlayerController* player = playerController.get();
  if (!player || player->activeShapesCount() == 0) return;
  float minY = std::numeric_limits<float>::max();
  float sum = 0;
  int count = 0;
  for (const eng::Ref<BlendShape>& ref : player->activeShapes()) {
    // Members leave the list in their destroy hook, so a gone one is only skipped defensively.
    BlendShape* shape = ref.get();
    if (!shape) continue;
    float y = shape->object().position().y;
    minY = std::min(minY, y);
    sum += y;
    ++count;
  }
  if (count == 0) return;
  // Shapes at 10, 8 and 3 average 7 with a lowest of 3, a spread of 4. With maxMinAverageDist 8, t
  // is 0.5 and the candidate is 5, halfway between average and lowest.
  float avg = sum / static_cast<float>(count);
  // Without a spread to reach, any spread at all pulls the target to the lowest shape.
  float t = maxMinAverageDist > 0 ? eng::clamp01((avg - minY) / maxMinAverageDist) : 1.0f;
  float candidate = avg + (minY - avg) * t;
  // The finish's last platform stops the fall, but never lifts a camera that starts below it.
  height = std::min(height, floor_ ? std::max(candidate, *floor_) : candidate);
  eng::Vec3 p = object().position();
  // At 0.02 s and a followSpeed of 5 a frame closes a tenth of the gap. The clamp stops a long
  // frame from carrying the camera past its target.
  float k = eng::clamp01(eng::Time::frameTime() * followSpeed);
  p.y += (height - p.y) * k;
  object().setPosition(p);
}
