#include "game/ui/RowLayout.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/ui/RectTransform.h"

const eng::TypeInfo& RowLayout::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<RowLayout>("RowLayout").base<eng::Component>().field<&RowLayout::spacing>().method<&RowLayout::Arrange>().done();
  return t;
}

void RowLayout::onAfterFrame() { Arrange(); }

void RowLayout::Arrange() {
  // Children on their way out (destroyed this frame) still exist until the end of it; they take
  // no place in the row.
  std::vector<eng::RectTransform*> placed;
  eng::SceneObject& row = object();
  for (size_t i = 0; i < row.childCount(); ++i) {
    eng::SceneObject* child = row.child(i);
    if (!child->activeSelf() || child->isBeingDestroyed()) continue;
    if (auto* rt = child->get<eng::RectTransform>()) placed.push_back(rt);
  }
  float start = -spacing * (static_cast<float>(placed.size()) - 1) / 2;
  for (size_t i = 0; i < placed.size(); ++i) placed[i]->anchoredPosition = {start + spacing * static_cast<float>(i), 0};
}
