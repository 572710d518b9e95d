#include "game/ui/protoui/TabView.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"

const eng::TypeInfo& TabView::staticType() {
  static const eng::TypeInfo& t = eng::describe<TabView>("TabView")
                                      .base<eng::Component>()
                                      .field<&TabView::TabButton>()
                                      .field<&TabView::AutoAddClickEvent>()
                                      .method<&TabView::OnButton_Clicked>()
                                      .done();
  return t;
}

void TabView::onBeforeFirstFrame() {
  if (!AutoAddClickEvent) return;
  // The button's listeners rather than its authored list: a clone of the tab must not inherit an
  // entry that calls the original.
  if (eng::Button* button = TabButton.get()) {
    button->clicked.subscribe(this, &TabView::OnButton_Clicked);
    hooked_ = button;
  }
}

void TabView::onDestroyed() {
  if (eng::Button* button = hooked_.get()) button->clicked.unsubscribe(this, &TabView::OnButton_Clicked);
}

void TabView::OnButton_Clicked() {
  eng::SceneObject& self = object();
  eng::SceneObject* parent = self.parent();
  if (!parent) return;
  const size_t index = self.siblingIndex();
  if (index + 1 >= parent->childCount()) return;
  // Objects can only be appended to their parent's children, so the tab and every sibling after
  // the one it overtakes go to the end in turn, through an empty holder under the same parent
  // (which keeps them active and on the same canvas meanwhile).
  std::vector<eng::SceneObject*> moving{&self};
  for (size_t i = index + 2; i < parent->childCount(); ++i) moving.push_back(parent->child(i));
  eng::World& world = eng::world();
  eng::SceneObject* holder = world.createObject("TabView reorder", parent);
  for (eng::SceneObject* o : moving) {
    o->setParent(holder, false);
    o->setParent(parent, false);
  }
  world.destroyNow(holder);
}
