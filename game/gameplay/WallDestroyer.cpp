/*
 * Looks up the box once at creation, then uses it in each contact step as a gate: the wall query
 * decides whether anything breaks, and the contact decides what.
 */
#include "game/gameplay/WallDestroyer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/IDestroyable.h"

const eng::TypeInfo& WallDestroyer::staticType() {
  static const eng::TypeInfo& t = eng::describe<WallDestroyer>("WallDestroyer")
                                      .base<eng::Component>()
                                      .field<&WallDestroyer::wallLayerMask>()
                                      .field<&WallDestroyer::boxCollider>()
                                      .done();
  return t;
}

void WallDestroyer::onCreated() {
  boxCollider = object().get<eng::BoxCollider>();
  if (!boxCollider) eng::Log::errorf("WallDestroyer on '{}': no box collider on the object; it breaks nothing", object().name());
}

void WallDestroyer::onContactStay(const eng::Contact& contact) {
  const eng::BoxCollider* box = boxCollider.get();
  // Covers both a box that was missing at creation and a contact without an object on the other
  // side.
  if (!box || !contact.otherObject) return;
  const eng::Vec3 center = object().transformPoint(box->center());
  // The local size without the object's scale, as the box was authored.
  const eng::Vec3 halfExtents = box->size() * 0.5f;
  // The cast keeps the mask's bit pattern, so layer 31, the sign bit, still counts.
  if (eng::Physics::overlapBox(center, halfExtents, object().rotation(), static_cast<uint32_t>(wallLayerMask)).empty()) return;
  // Touched objects without an IDestroyable are left alone, even while a wall is overlapped.
  if (auto* target = contact.otherObject->get<IDestroyable>()) target->DestroyMe();
}
