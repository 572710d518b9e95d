/*
 * Checks that an index kept beside a list of object references gives the same answers as a search
 * of the list itself. A table of changes, some reported to the index and some not, is applied to a
 * list that the index has already read, and six objects are then looked up both ways. A second
 * test covers an object that takes over the slot of a destroyed one.
 */
#include "game/util/HandleIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"

namespace {

using List = std::vector<eng::Ref<eng::SceneObject>>;

// The index must answer as a walk of the list would, whether the owner reported a change or the
// list was changed behind its back.
TEST(HandleIndexTest, AnswersAsTheListDoesAfterReportedAndUnreportedChanges) {
  std::vector<std::unique_ptr<eng::SceneObject>> objects;
  for (int i = 0; i < 6; ++i) objects.push_back(std::make_unique<eng::SceneObject>());
  auto at = [&](int i) { return objects[static_cast<size_t>(i)].get(); };
  struct Case {
    const char* name;
    std::function<void(List&, HandleIndex<eng::SceneObject>&)> change;
  };
  const Case cases[] = {
      {"reported append",
       [&](List& l, auto& x) {
         l.emplace_back(at(4));
         x.added(l, l.back());
       }},
      {"reported erase",
       [&](List& l, auto& x) {
         eng::Ref<eng::SceneObject> r = l[1];
         l.erase(l.begin() + 1);
         x.removed(l, r);
       }},
      {"cleared", [](List& l, auto&) { l.clear(); }},
      {"assigned, same length",
       [&](List& l, auto&) {
         // The length stays 4 while objects 1 and 2 leave and 4 and 5 join, so comparing lengths
         // alone would miss this change.
         l = {at(3), at(4), at(5), at(0)};
       }},
      {"appended unreported", [&](List& l, auto&) { l.emplace_back(at(5)); }},
      {"first erased unreported", [](List& l, auto&) { l.erase(l.begin()); }},
      {"last replaced unreported, then a reported append",
       [&](List& l, auto& x) {
         // Object 5 silently takes the place of 3 before 4 is appended and reported. The index
         // must notice the first change too, and not just record the one it is told about.
         l.back() = at(5);
         l.emplace_back(at(4));
         x.added(l, l.back());
       }},
      {"unreported append, then a reported one",
       [&](List& l, auto& x) {
         l.emplace_back(at(4));
         l.emplace_back(at(5));
         x.added(l, l.back());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List list{at(0), at(1), at(2), at(3)};
    HandleIndex<eng::SceneObject> index;
    ASSERT_TRUE(index.contains(list, at(2)));  // the index has read the list once
    c.change(list, index);
    for (int i = 0; i < 6; ++i) {
      const bool walked = std::find(list.begin(), list.end(), eng::Ref<eng::SceneObject>(at(i))) != list.end();
      EXPECT_EQ(index.contains(list, at(i)), walked) << "object " << i;
    }
  }
}

TEST(HandleIndexTest, AnObjectInAReusedSlotIsNotTheOneListed) {
  List list;
  HandleIndex<eng::SceneObject> index;
  auto first = std::make_unique<eng::SceneObject>();
  list.emplace_back(first.get());
  index.added(list, list.back());
  const uint32_t slot = first->slot();
  first.reset();
  auto second = std::make_unique<eng::SceneObject>();
  // The list still has its entry for the destroyed object, and the new one has the same slot
  // number. An index that went by slot alone would report the new object as listed.
  ASSERT_EQ(second->slot(), slot);
  EXPECT_FALSE(index.contains(list, second.get()));
}

}  // namespace
