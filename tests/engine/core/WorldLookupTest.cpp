// The world's lookups by type against a plain walk of the tree, through every way the tree, its
// activity and its components change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/core/WorldAccess.h"
#include "support/EngineFixture.h"

namespace {

struct Probe : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Probe>("LookupProbe").base<eng::Component>().done();
    return t;
  }
};

// A second base puts the interface away from the start of the object: a lookup that forgot to
// adjust the pointer would hand out the wrong address.
struct Marked {
  // Being polymorphic lets referenceFind cast from a Marked pointer across to eng::Component.
  virtual ~Marked() = default;
  // Read back through a looked-up pointer at the end of the big test; with an unadjusted address
  // the read would land on other bytes of the object.
  int mark = 7;
};

// The type description names Probe alone as the base, so a lookup by Marked cannot rely on the
// described bases.
struct SubProbe : Probe, Marked {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<SubProbe>("LookupSubProbe").base<Probe>().done();
    return t;
  }
};

struct Other : eng::Component, Marked {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Other>("LookupOther").base<eng::Component>().done();
    return t;
  }
};

// What the lookups promise, spelled out as a walk of every scene's tree with a cast at each node.
template <class T>
void walk(const eng::SceneObject& o, bool includeInactive, bool activeAbove, std::vector<T*>& out) {
  // An object counts as active when it and all its ancestors are switched on; the result is handed
  // down as activeAbove.
  bool active = activeAbove && o.activeSelf();
  // Leaving here skips the whole subtree, since nothing below an inactive object can be active.
  if (!includeInactive && !active) return;
  for (auto& c : o.components())
    if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  // Children come after the object's own components, which makes the order depth first with
  // parents ahead.
  for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), includeInactive, active, out);
}

// Scenes in sceneList order, then their roots in order. A root has nothing above it, so its walk
// starts with activeAbove true.
template <class T>
std::vector<T*> referenceAll(eng::World& w, bool includeInactive) {
  std::vector<T*> out;
  for (eng::Scene* s : w.sceneList())
    for (size_t i = 0; i < s->rootCount(); ++i) walk(*s->root(i), includeInactive, true, out);
  return out;
}

// The first active component not marked for destroying. The list from referenceAll still holds
// marked ones, so they are skipped here.
template <class T>
T* referenceFind(eng::World& w) {
  for (T* p : referenceAll<T>(w, false)) {
    // T may be Marked, which has no isBeingDestroyed, so the cast goes to the component side. It
    // cannot fail, as walk collects from components alone.
    auto* c = dynamic_cast<eng::Component*>(p);
    if (!c->isBeingDestroyed()) return p;
  }
  return nullptr;
}

class WorldLookupTest : public test::EngineFixture {
 protected:
  template <class T>
  void expectSame(const std::string& when) {
    // Comparing whole vectors checks the order of the answers as well as their content.
    for (bool inactive : {false, true})
      EXPECT_EQ(world_->findAll<T>(inactive), referenceAll<T>(*world_, inactive)) << when << (inactive ? " (with inactive)" : "");
    EXPECT_EQ(world_->find<T>(), referenceFind<T>(*world_)) << when;
  }
  void expectAllSame(const std::string& when) {
    expectSame<eng::Component>(when);
    expectSame<Probe>(when);
    expectSame<SubProbe>(when);
    expectSame<Marked>(when);
    expectSame<Other>(when);
  }
  eng::SceneObject* make(const std::string& name, eng::SceneObject* parent = nullptr) { return world_->createObject(name, parent); }
};

TEST_F(WorldLookupTest, AnswersMatchAWalkOfTheTreeThroughEveryChange) {
  // a ── b ── c          d (inactive) ── e
  //      └─ f
  eng::SceneObject* a = make("a");
  eng::SceneObject* b = make("b", a);
  eng::SceneObject* c = make("c", b);
  eng::SceneObject* f = make("f", b);
  eng::SceneObject* d = make("d");
  eng::SceneObject* e = make("e", d);
  d->setActive(false);
  c->add<SubProbe>();
  a->add<Probe>();
  e->add<Probe>();
  f->add<Other>();
  b->add<SubProbe>();
  // The template belongs to no scene, so its SubProbe and the Other on its child must stay out of
  // all answers below.
  eng::SceneObject* tpl = eng::WorldAccess::adoptTemplate(*world_, std::make_unique<eng::SceneObject>("tpl"));
  tpl->add<SubProbe>();
  // The child starts as a scene root and moves into the template before it gets its component.
  make("tplChild")->setParent(tpl, false);
  tpl->child(0)->add<Other>();

  // Added out of tree order; listed in tree order, the inactive subtree only when asked.
  Probe* pa = a->get<Probe>();
  Probe* pb = b->get<SubProbe>();
  Probe* pc = c->get<SubProbe>();
  Probe* pe = e->get<Probe>();
  // The components were added in the order c, a, e, f, b, yet the answer has to read a, b, c.
  EXPECT_EQ(world_->findAll<Probe>(), (std::vector<Probe*>{pa, pb, pc}));
  EXPECT_EQ(world_->findAll<Probe>(true), (std::vector<Probe*>{pa, pb, pc, pe}));
  EXPECT_EQ(world_->find<SubProbe>(), b->get<SubProbe>());

  // Filled by the step that loads a scene and read by the later one that unloads it.
  eng::Scene* extra = nullptr;
  // The steps build on one another and must keep their order: b, for example, goes under e,
  // becomes a root and then returns to a.
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"made", [] {}},
      {"an object switched off", [&] { b->setActive(false); }},
      {"switched on again", [&] { b->setActive(true); }},
      {"an inactive parent switched on", [&] { d->setActive(true); }},
      {"and off", [&] { d->setActive(false); }},
      {"a subtree moved under an inactive parent", [&] { b->setParent(e); }},
      {"made a root", [&] { b->setParent(nullptr); }},
      {"moved back under its parent", [&] { b->setParent(a); }},
      {"a component added to an inactive object", [&] { e->add<SubProbe>(); }},
      {"a component added in front of others in the tree", [&] { a->add<Other>(); }},
      {"disabled components are still listed", [&] { a->get<Probe>()->setEnabled(false); }},
      {"marked for destroy, still listed", [&] { world_->destroy(c); }},
      {"a marked component is not found", [&] { world_->destroy(a->get<Probe>()); }},
      {"the frame's end frees them", [&] { frames(1); }},
      {"one component destroyed now", [&] { world_->destroyNow(b->get<SubProbe>()); }},
      {"a subtree cloned under a parent", [&] { world_->clone(*b, d); }},
      {"a subtree cloned as a root", [&] { world_->clone(*a); }},
      {"a template cloned", [&] { world_->clone(*tpl, a); }},
      {"kept across loads", [&] { world_->keepAcrossLoads(f); }},
      {"a scene loaded",
       [&] {
         extra = world_->loadSceneFromText(R"({"objects": [{"name": "loaded", "children": [{"name": "inner", "active": false}]}]})",
                                           "Extra");
         extra->root(0)->add<Probe>();
         extra->root(0)->child(0)->add<SubProbe>();
       }},
      {"an object made after the load", [&] { make("late")->add<Other>(); }},
      {"the scene unloading", [&] { world_->unloadSceneAsync(extra); }},
      {"the scene unloaded", [&] { frames(1); }},
      {"a whole tree destroyed now", [&] { world_->destroyNow(a); }},
  };
  // Asking after each step means that an answer left over from the step before fails under the
  // name of the change that caused it.
  for (const auto& step : cases) {
    step.change();
    expectAllSame(step.what);
  }
  // The tree of a is gone, but its clone made as a root and the object "late" still carry an
  // Other.
  Marked* m = world_->find<Marked>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->mark, 7) << "the interface pointer is adjusted";
  // The walk includes inactive objects and leaves out the template's two components, so the live
  // count must do the same.
  EXPECT_EQ(world_->liveComponentCount(), referenceAll<eng::Component>(*world_, true).size());
}

TEST_F(WorldLookupTest, ATypeFirstAskedForAfterItsComponentsWentIsLearnedFromTheNextOne) {
  eng::SceneObject* o = make("o");
  // The component is gone before a lookup names its type, so the two null answers below are given
  // with no instance around.
  world_->destroyNow(o->add<Other>());
  EXPECT_EQ(world_->find<Other>(), nullptr);
  EXPECT_EQ(world_->find<Marked>(), nullptr);
  Other* again = make("p")->add<Other>();
  EXPECT_EQ(world_->find<Other>(), again);
  // The cast moves the address to the Marked part of the object, which is what find must return.
  EXPECT_EQ(world_->find<Marked>(), static_cast<Marked*>(again));
}

}  // namespace
