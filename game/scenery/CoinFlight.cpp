/*
 * Flies clones of a template over the canvas from the screen image of a world point to a target
 * element. Launch projects the point, brings both ends into one coordinate frame and gives each
 * clone its own tween, which moves it and destroys it on landing. Overlapping launches share
 * inFlight_ and coins_: each clone adds to both, a landing lowers the count, and the list empties
 * when the count reaches zero. The after-frame hook cuts the remaining flights short once the
 * start menu shows.
 */
#include "game/scenery/CoinFlight.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"

const eng::TypeInfo& CoinFlight::staticType() {
  static const eng::TypeInfo& t = eng::describe<CoinFlight>("CoinFlight")
                                      .base<eng::Component>()
                                      .field<&CoinFlight::Coin>("Coin")
                                      .field<&CoinFlight::Target>("Target")
                                      .field<&CoinFlight::Count>("Count")
                                      .field<&CoinFlight::Duration>("Duration")
                                      .field<&CoinFlight::Stagger>("Stagger")
                                      .field<&CoinFlight::Arc>("Arc")
                                      .done();
  return t;
}

bool CoinFlight::ScreenPoint(const eng::Vec3& worldPoint, const eng::Vec2& screenSize, eng::Vec2& out) {
  eng::Camera* camera = eng::Camera::main();
  if (!camera || screenSize.x <= 0 || screenSize.y <= 0) return false;
  eng::CameraView view = camera->view();
  eng::Vec4 clip = view.projectionMatrix(screenSize.x / screenSize.y) * view.viewMatrix() * eng::Vec4(worldPoint, 1);
  // With a perspective projection, w is zero or less for a point level with or behind the camera;
  // dividing by it would fail or mirror the point.
  if (clip.w <= 0) return false;
  // The divided coordinates run from -1 to 1 across the view: 0.5 on a 1080-pixel width gives 0.75
  // × 1080 = 810.
  out = {(clip.x / clip.w * 0.5f + 0.5f) * screenSize.x, (clip.y / clip.w * 0.5f + 0.5f) * screenSize.y};
  return true;
}

void CoinFlight::Launch(const eng::Vec3& worldPoint) {
  eng::SceneObject* coin = Coin.get();
  eng::RectTransform* target = Target.get();
  auto* own = object().get<eng::RectTransform>();
  eng::Canvas* canvas = own ? own->canvas() : nullptr;
  if (!coin || !target || !canvas) {
    eng::Log::warningf("CoinFlight on '{}': needs a Coin template, a Target and a canvas above it; no coins fly", object().name());
    return;
  }
  const eng::Vec2 screen = canvas->screenSize();
  eng::Vec2 from;
  // A point that cannot be projected starts the coins at the middle of the bottom edge.
  if (!ScreenPoint(worldPoint, screen, from)) from = {screen.x * 0.5f, 0};
  from = glm::clamp(from, eng::Vec2(0), screen);
  // Canvas units from this element's lower-left corner: the coin template anchors there.
  const eng::Vec2 origin = own->worldRect().min();
  const eng::Vec2 start = canvas->toCanvas(from) - origin;
  const eng::Vec2 end = canvas->toCanvas(target->screenCentre()) - origin;
  const eng::Vec2 along = end - start;
  // Unit vector at right angles to the path; the length check avoids a division by zero when start
  // and end coincide.
  const eng::Vec2 side = glm::length(along) > 0 ? eng::Vec2(-along.y, along.x) / glm::length(along) : eng::Vec2(0);
  eng::World& w = eng::world();
  for (int i = 0; i < Count; ++i) {
    eng::SceneObject* copy = w.clone(*coin, &object());
    if (copy) copy->setActive(true);
    auto* rect = copy ? copy->get<eng::RectTransform>() : nullptr;
    if (!rect) {
      eng::Log::warningf("CoinFlight on '{}': the Coin template has no rectangle transform", object().name());
      if (copy) w.destroy(copy);
      return;
    }
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = start;
    // Alternate sides, so the coins fan out instead of flying in a line.
    const float bow = Arc * (i % 2 == 0 ? 1.0f : -1.0f) * (0.5f + 0.5f * static_cast<float>(i) / std::max(1, Count));
    eng::Ref<eng::RectTransform> coinRect(rect);
    // Counted before the stagger delay runs out, so coins still waiting to start are included.
    ++inFlight_;
    coins_.emplace_back(copy);
    eng::tweens()
        .value(0, 1, Duration,
               [coinRect, start, along, side, bow](float t) {
                 if (eng::RectTransform* r = coinRect.get()) {
                   const float eased = t * t * (3 - 2 * t);
                   // 4t(1 - t) is 0 at both ends and 1 halfway, so the sideways bow never shifts
                   // the landing. With Arc 160 and Count 5, the first coin bows by 80, the second
                   // by -96.
                   r->anchoredPosition = start + along * eased + side * (bow * 4 * t * (1 - t));
                 }
               })
        .delay(Stagger * static_cast<float>(i))
        .target(copy)
        .onComplete([this, coinRect] {
          --inFlight_;
          if (eng::RectTransform* r = coinRect.get()) eng::world().destroy(&r->object());
          if (inFlight_ == 0) coins_.clear();
        });
  }
}

void CoinFlight::onAfterFrame() {
  if (coins_.empty()) return;
  auto* controller = eng::world().find<GameController>();
  if (!controller || !controller->GameModel() || controller->GameModel()->State != GameState::StartMenu) return;
  // The payment they show belongs to the level that ended; a tween whose target goes stops silently.
  for (const eng::Ref<eng::SceneObject>& coin : coins_)
    if (eng::SceneObject* o = coin.get()) eng::world().destroy(o);
  coins_.clear();
  // The stopped tweens never reach onComplete, which lowers the count; left above zero, it would
  // keep later launches from clearing coins_.
  inFlight_ = 0;
}
