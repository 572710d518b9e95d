// Lookups by type (get<T>, views of fields) trust each table's chain of bases instead of asking the
// language for a cast, so a table that leaves out a base its class really has would make them miss
// components. Every creatable type the game registers is checked against every table.
#include <gtest/gtest.h>

#include "engine/core/Type.h"
#include "game/GameTypes.h"

namespace {

TEST(TypeChainTest, EveryTableListsTheBasesItsClassHas) {
  registerGameTypes();
  const auto& all = eng::TypeRegistry::all();
  int created = 0;
  for (const eng::TypeInfo* made : all) {
    if (!made->creatable()) continue;
    std::unique_ptr<eng::Object> o = made->create();
    ASSERT_TRUE(o) << made->name();
    ++created;
    EXPECT_EQ(&o->type(), made) << made->name() << " hands out another type's table";
    for (const eng::TypeInfo* other : all) {
      // Where the table says no, view() asks the language; it must say no too.
      bool isByCast = other->view(o.get()).ptr != nullptr;
      EXPECT_EQ(isByCast, o->type().isA(*other)) << made->name() << " as " << other->name();
    }
  }
  EXPECT_GT(created, 20) << "the game's types were not registered";
}

}  // namespace
