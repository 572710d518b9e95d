#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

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
    if (c && c->isActiveAndEnabled()) hook(*dynamic_cast<H*>(c));
  }
}

bool insideMasks(const SceneObject& object, const Vec2& point) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const RectMask* mask = o->get<RectMask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    const RectTransform* rt = o->get<RectTransform>();
    if (rt && !rt->screenRect().contains(point)) return false;
  }
  return true;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(&world) { world.addSystem(this); }

UiSystem::~UiSystem() {
  if (World::exists() && &World::current() == world_) world_->removeSystem(this);
}

std::vector<Graphic*> UiSystem::drawOrder() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world_->findAll<Canvas>())
    if (c->isActiveAndEnabled()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::unordered_map<const Canvas*, size_t> slot;
  for (size_t i = 0; i < canvases.size(); ++i) slot[canvases[i]] = i;

  // findAll walks depth first, parents before children and siblings in order: the draw order
  // within one canvas.
  std::vector<std::vector<Graphic*>> byCanvas(canvases.size());
  for (Graphic* g : world_->findAll<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    auto it = slot.find(g->canvas());
    if (it != slot.end()) byCanvas[it->second].push_back(g);
  }
  std::vector<Graphic*> out;
  for (auto& list : byCanvas) out.insert(out.end(), list.begin(), list.end());
  return out;
}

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
  if (down && up) {
    // Both edges in one frame: a quick tap when the pointer is up again, else a release and a new press.
    if (held) {
      pointerUp(pos);
      pointerDown(pos);
    } else {
      pointerDown(pos);
      pointerUp(pos);
    }
  } else if (down) {
    pointerDown(pos);
  } else if (up) {
    pointerUp(pos);
  } else if (held && press_.active) {
    pointerMove(pos);
  }
}

void UiSystem::pointerDown(const Vec2& position) {
  if (press_.active) {
    // The release of the last press was never seen; end it without a click.
    press_.clickable = false;
    pointerUp(press_.lastPosition);
  }
  Graphic* g = raycast(position);
  SceneObject* hit = g ? &g->object() : nullptr;
  press_ = Press{};
  press_.active = true;
  press_.hit = hit;
  press_.receiver = nearestWith<PointerHandler>(hit);
  press_.dragReceiver = nearestWith<DragHandler>(hit);
  press_.pressPosition = position;
  press_.lastPosition = position;
  PointerEvent e = event(position, press_.hit);
  send<PointerHandler>(press_.receiver, [&](PointerHandler& h) { h.onPointerDown(e); });
}

void UiSystem::pointerMove(const Vec2& position) {
  if (!press_.dragging && press_.dragReceiver.get() && glm::length(position - press_.pressPosition) >= dragThreshold) {
    press_.dragging = true;
    PointerEvent e = event(position, press_.hit);
    if (press_.receiver.get() && press_.receiver != press_.dragReceiver) {
      send<PointerHandler>(press_.receiver, [&](PointerHandler& h) { h.onPointerUp(e); });
      press_.receiver = nullptr;
      press_.clickable = false;
    }
    send<DragHandler>(press_.dragReceiver, [&](DragHandler& h) { h.onDragBegin(e); });
  }
  if (press_.dragging && position != press_.lastPosition) {
    PointerEvent e = event(position, press_.hit);
    send<DragHandler>(press_.dragReceiver, [&](DragHandler& h) { h.onDrag(e); });
  }
  press_.lastPosition = position;
}

void UiSystem::pointerUp(const Vec2& position) {
  if (!press_.active) return;
  pointerMove(position);
  Graphic* g = raycast(position);
  Ref<SceneObject> hitNow(g ? &g->object() : nullptr);
  PointerEvent e = event(position, hitNow);
  Press p = press_;
  press_ = Press{};
  send<PointerHandler>(p.receiver, [&](PointerHandler& h) { h.onPointerUp(e); });
  SceneObject* receiver = p.receiver.get();
  if (p.clickable && receiver && nearestWith<PointerHandler>(hitNow.get()) == receiver)
    send<PointerHandler>(p.receiver, [&](PointerHandler& h) { h.onPointerClick(e); });
  if (p.dragging) send<DragHandler>(p.dragReceiver, [&](DragHandler& h) { h.onDragEnd(e); });
}

}  // namespace eng
