/*
 * Fills the draw list from the world's canvases and graphics at each render, and turns pointer
 * input into handler calls once per frame. Both sides rest on drawOrder: buildDrawList walks it
 * forwards and raycast backwards, so what is drawn last is hit first. A press lives in press_ from
 * pointerDown to pointerUp, and pointerMove decides in between whether it becomes a drag. Its
 * objects are held as Refs and looked up again before use, because handlers may destroy them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// Climbs from o through its parents to the first object with an active component of type H, so a
// press on a button's label finds the button. A null o gives null.
template <class H>
SceneObject* nearestWith(SceneObject* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && !c->isBeingDestroyed() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

/// Calls one hook on every active handler of the object. The list is taken first and each handler
/// checked again before its call, since an earlier one may switch off or destroy a later one.
template <class H, class F>
void send(const Ref<SceneObject>& target, F hook) {
  SceneObject* o = target.get();
  if (!o) return;
  std::vector<Ref<Component>> list;
  for (auto& c : o->components())
    if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
  for (auto& r : list) {
    Component* c = r.get();
    // The cast cannot fail here, since list took only components that already passed it.
    if (c && c->isActiveAndEnabled()) hook(*dynamic_cast<H*>(c));
  }
}

// The pointer must be inside each active mask from the object up to the root, so one miss decides.
// A mask without a RectTransform restricts nothing.
bool insideMasks(const SceneObject& object, const Vec2& point) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const RectMask* mask = o->get<RectMask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    const RectTransform* rt = o->get<RectTransform>();
    if (rt && !rt->screenRect().contains(point)) return false;
  }
  return true;
}

/// The clip rectangle of the masks over an object (itself included), as the pointer hits them.
bool clipOf(const SceneObject& object, Rect& clip) {
  bool any = false;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const RectMask* mask = o->get<RectMask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    const RectTransform* rt = o->get<RectTransform>();
    if (!rt) continue;
    Rect r = rt->screenRect();
    if (!any) {
      clip = r;
    } else {
      // Intersects the two: a clip spanning x 0 to 100 and a mask spanning 60 to 200 leave 60 to
      // 100, width 40. Masks that do not overlap would give a negative size, so it is held at zero
      // and the clip is empty.
      float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
      float x1 = std::min(clip.xMax(), r.xMax()), y1 = std::min(clip.yMax(), r.yMax());
      clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    any = true;
  }
  return any;
}

/// The shown part of a sprite's picture in texture coordinates.
void spriteUv(const Sprite* sprite, Vec2& topLeft, Vec2& bottomRight) {
  topLeft = {0, 0};
  bottomRight = {1, 1};
  // Without a sprite, or with an empty size or rectangle, the whole picture stays selected and
  // nothing is divided by zero.
  if (!sprite || sprite->width() <= 0 || sprite->height() <= 0 || sprite->rect.z <= 0 || sprite->rect.w <= 0) return;
  float w = float(sprite->width()), h = float(sprite->height());
  // In a 128 by 64 picture, a 32 by 32 rectangle at x 64, y 0 gives (0.5, 0) to (0.75, 0.5).
  topLeft = {sprite->rect.x / w, sprite->rect.y / h};
  bottomRight = {(sprite->rect.x + sprite->rect.z) / w, (sprite->rect.y + sprite->rect.w) / h};
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(&world) {
  world.addSystem(this);
  // The callback captures this, so the destructor has to take it out of a render system that lives
  // on.
  RenderSystem::of(world).setOverlay([this](RenderBackend& backend) {
    buildDrawList(drawList_);
    backend.drawUi(drawList_);
  });
}

UiSystem::~UiSystem() {
  // If the world is gone or another one is current, world_ must not be touched.
  if (!World::exists() || &World::current() != world_) return;
  world_->removeSystem(this);
  if (auto* render = world_->system<RenderSystem>()) render->setOverlay({});
}

void UiSystem::buildDrawList(UiDrawList& list) const {
  list.clear();
  // Set once per list: clear() empties the two vectors but leaves this function in place.
  if (!list.findSpriteSet) {
    list.findSpriteSet = [world = world_](const std::string& set) -> const Texture* {
      return set.empty() ? nullptr : world->assets().get<Texture>(set).get();
    };
  }
  for (Text* text : world_->findAll<Text>()) {
    // Labels on a canvas are left to the loop over drawOrder below.
    if (text->canvas() || !text->isActiveAndEnabled() || text->text.empty()) continue;
    list.worldLabels.push_back(
        {text->runs(), text->alignment, text->object().position(), text->object().lossyScale().y, text->fontSize});
  }
  for (Graphic* g : drawOrder()) {
    float alpha = g->effectiveAlpha();
    const RectTransform* rt = g->rectTransform();
    if (alpha <= 0 || !rt) continue;
    UiDrawList::Item item;
    item.clipped = clipOf(g->object(), item.clip);
    item.rect = rt->screenRect();
    if (auto* image = dynamic_cast<Image*>(g)) {
      item.kind = UiDrawList::Item::Kind::Image;
      item.color = image->color;
      // effectiveAlpha already includes the colour's own alpha (the label branch divides it out
      // again), so it replaces color.a; multiplying would apply it twice.
      item.color.a = alpha;
      item.texture = image->sprite.get();
      spriteUv(image->sprite.get(), item.uvTopLeft, item.uvBottomRight);
      item.shown = image->fillMethod == FillMethod::None ? item.rect : image->filledScreenRect();
      if (image->fillMethod == FillMethod::Radial) {
        Image::Sweep sweep = image->radialSweep();
        item.radial = true;
        item.startDegrees = sweep.startDegrees;
        item.sweepDegrees = sweep.sweepDegrees;
      }
    } else if (auto* text = dynamic_cast<Text*>(g)) {
      const Canvas* canvas = text->canvas();
      if (!canvas || text->text.empty()) continue;
      item.kind = UiDrawList::Item::Kind::Label;
      item.runs = text->runs();
      item.alignment = text->alignment;
      // A canvas factor of 2 and a vertical scale of 1.5 draw a font size of 10 at 30 pixels.
      item.pixelsPerUnit = canvas->scaleFactor() * rt->placement().scale.y;
      // The label's colour carries its own alpha; the groups above fade every run alike.
      item.alpha = text->color.a > 0 ? alpha / text->color.a : 0;
      item.shrinkToFit = text->shrinkToFit;
    } else {
      continue;
    }
    list.items.push_back(std::move(item));
  }
}

std::vector<Graphic*> UiSystem::drawOrder() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world_->findAll<Canvas>())
    if (c->isActiveAndEnabled()) canvases.push_back(c);
  // The sort must be stable: canvases with equal sortOrder keep the order in which findAll gave
  // them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::unordered_map<const Canvas*, size_t> slot;
  for (size_t i = 0; i < canvases.size(); ++i) slot[canvases[i]] = i;

  // findAll walks depth first, parents before children and siblings in order: the draw order
  // within one canvas.
  std::vector<std::vector<Graphic*>> byCanvas(canvases.size());
  for (Graphic* g : world_->findAll<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    // Only active canvases have a slot, so graphics without a canvas or on an inactive one drop
    // out here.
    auto it = slot.find(g->canvas());
    if (it != slot.end()) byCanvas[it->second].push_back(g);
  }
  std::vector<Graphic*> out;
  for (auto& list : byCanvas) out.insert(out.end(), list.begin(), list.end());
  return out;
}

// A graphic that fails a test does not block the ones beneath it; the search goes on. Alpha is not
// tested, so a graphic too faint for buildDrawList can still be hit.
Graphic* UiSystem::raycast(const Vec2& point) const {
  auto order = drawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    const RectTransform* rt = g->rectTransform();
    if (!rt || !rt->screenRect().contains(point)) continue;
    if (!CanvasGroup::blocksRaycastsAt(g->object())) continue;
    if (!insideMasks(g->object(), point)) continue;
    return g;
  }
  return nullptr;
}

// Reads press_, so callers build the event before they reset it. The delta runs from lastPosition
// and is zero for down and up events, where lastPosition already equals position.
PointerEvent UiSystem::event(const Vec2& position, const Ref<SceneObject>& hit) const {
  PointerEvent e;
  e.position = position;
  e.pressPosition = press_.pressPosition;
  e.delta = position - press_.lastPosition;
  e.hit = hit;
  return e;
}

void UiSystem::frame(float) {
  const Input& in = world_->input();
  Vec2 pos = in.pointerPosition();
  bool down = in.pointerWentDown(), up = in.pointerWentUp(), held = in.pointerHeld();
  // A release the system made (it took the touch) ends the press without a click.
  const bool cancelled = in.pointerCancelled();
  if (down && up) {
    // Both edges in one frame: a quick tap when the pointer is up again, else a release and a new press.
    if (held) {
      pointerUp(pos, cancelled);
      pointerDown(pos);
    } else {
      pointerDown(pos);
      pointerUp(pos, cancelled);
    }
  } else if (down) {
    pointerDown(pos);
  } else if (up) {
    pointerUp(pos, cancelled);
  } else if (held && press_.active) {
    pointerMove(pos);
  }
}

void UiSystem::pointerDown(const Vec2& position) {
  if (press_.active) {
    // The release of the last press was never seen; end it without a click.
    press_.clickable = false;
    // Handlers still get onPointerUp, and onDragEnd after a drag. At the last known position no
    // further onDrag is sent.
    pointerUp(press_.lastPosition);
  }
  Graphic* g = raycast(position);
  SceneObject* hit = g ? &g->object() : nullptr;
  press_ = Press{};
  press_.active = true;
  press_.hit = hit;
  // The two receivers may differ, as with a button inside a draggable list. A press on nothing
  // leaves both empty but is still active until its release.
  press_.receiver = nearestWith<PointerHandler>(hit);
  press_.dragReceiver = nearestWith<DragHandler>(hit);
  press_.pressPosition = position;
  press_.lastPosition = position;
  PointerEvent e = event(position, press_.hit);
  send<PointerHandler>(press_.receiver, [&](PointerHandler& h) { h.onPointerDown(e); });
}

void UiSystem::pointerMove(const Vec2& position) {
  // The distance is measured from the press point: with a threshold of 10, a move of 6 across and
  // 8 up just begins the drag.
  if (!press_.dragging && press_.dragReceiver.get() && glm::length(position - press_.pressPosition) >= dragThreshold) {
    press_.dragging = true;
    PointerEvent e = event(position, press_.hit);
    // A drag taken by another object ends the press for the first receiver, which gets onPointerUp
    // now and no click later. If one object is both, it keeps the press.
    if (press_.receiver.get() && press_.receiver != press_.dragReceiver) {
      send<PointerHandler>(press_.receiver, [&](PointerHandler& h) { h.onPointerUp(e); });
      press_.receiver = nullptr;
      press_.clickable = false;
    }
    send<DragHandler>(press_.dragReceiver, [&](DragHandler& h) { h.onDragBegin(e); });
  }
  // Also runs in the frame that began the drag, so onDragBegin can be followed at once by onDrag.
  if (press_.dragging && position != press_.lastPosition) {
    PointerEvent e = event(position, press_.hit);
    send<DragHandler>(press_.dragReceiver, [&](DragHandler& h) { h.onDrag(e); });
  }
  // Must come last, as the events above measure their delta from the old value.
  press_.lastPosition = position;
}

void UiSystem::pointerUp(const Vec2& position, bool cancelled) {
  if (!press_.active) return;
  if (cancelled) press_.clickable = false;
  // Movement that arrives together with the release still counts: it can begin a drag and cost the
  // first receiver its click.
  pointerMove(position);
  Graphic* g = raycast(position);
  Ref<SceneObject> hitNow(g ? &g->object() : nullptr);
  PointerEvent e = event(position, hitNow);
  // Cleared before the handlers run, so pressed() is already null inside them; the copy serves the
  // calls below.
  Press p = press_;
  press_ = Press{};
  send<PointerHandler>(p.receiver, [&](PointerHandler& h) { h.onPointerUp(e); });
  // Looked up after onPointerUp, which may have destroyed the object. A click also needs the
  // release to be over the same receiver, so sliding off a button before letting go does not click
  // it.
  SceneObject* receiver = p.receiver.get();
  if (p.clickable && receiver && nearestWith<PointerHandler>(hitNow.get()) == receiver)
    send<PointerHandler>(p.receiver, [&](PointerHandler& h) { h.onPointerClick(e); });
  if (p.dragging) send<DragHandler>(p.dragReceiver, [&](DragHandler& h) { h.onDragEnd(e); });
}

}  // namespace eng
