/*
 * Checks the tables that describe types at run time: what they list, how values are read and set
 * through them, and how whole objects go to JSON and back. The name checks at the top run at
 * compile time. The tests fetch a table through staticType, look up a field or method by name and
 * pass it the pointer from the table's view of an object. Most use the sample component with a
 * field of many kinds, and the last one registers a clashing name.
 */
#include "engine/core/Type.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReflectedSamples.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {

// A table names a member after its pointer; the compiler's spelling must give the bare name for
// nested types, class templates and member functions alike.
struct NameOuter {
  struct Inner {
    int depth = 0;
  };
  int count = 0;
  void run() {}
};
template <class T>
struct NameBox {
  T value{};
};
static_assert(eng::memberName<&NameOuter::count>() == "count");
static_assert(eng::memberName<&NameOuter::Inner::depth>() == "depth");
static_assert(eng::memberName<&NameOuter::run>() == "run");
static_assert(eng::memberName<&NameBox<eng::Vec3>::value>() == "value");

using samples::Everything;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A plain struct used as a marker. It needs no table or base class: it is attached to a field or
// method and fetched again by its type.
struct Command {
  std::string key;
};

/// A type with a method and a marker, deriving from a type with an execution order.
class Ordered : public test::LateSpy {
 public:
  // The table is built on the first call and kept in a static, so its address stays the same
  // afterwards. The tests rely on that when they compare tables by address.
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Ordered>("TypeTestOrdered")
                                        .base<test::LateSpy>()
                                        .field<&Ordered::level>(Command{"L"})
                                        .method<&Ordered::bump>("Bump", Command{"B"})
                                        .done();
    return t;
  }
  int32_t level = 0;
  int bump() { return ++level; }
};

std::vector<std::string> names(const std::vector<const eng::FieldInfo*>& fields) {
  std::vector<std::string> out;
  for (auto* f : fields) out.push_back(f->name);
  return out;
}

TEST(TypeTest, TablesListBaseFieldsFirstAndInheritTheOrder) {
  samples::registerSamples();
  const eng::TypeInfo& t = Ordered::staticType();
  EXPECT_EQ(eng::TypeRegistry::find("TypeTestOrdered"), &t);
  EXPECT_EQ(t.base(), &test::LateSpy::staticType());
  EXPECT_EQ(t.executionOrder(), 100) << "inherited from the base";
  EXPECT_EQ(t.category(), eng::TypeCategory::Component);
  EXPECT_TRUE(t.isA(eng::Component::staticType()));
  EXPECT_FALSE(eng::Component::staticType().isA(t));
  // The list runs from the base down: "enabled" is inherited from the component, "label" from the
  // spy, and "level" is added here. The own fields checked next hold just the last.
  EXPECT_THAT(names(t.fields()), ElementsAre("enabled", "label", "level"));
  ASSERT_EQ(t.ownFields().size(), 1u);
  EXPECT_EQ(t.ownFields()[0].name, "level");
  ASSERT_NE(t.field("level")->marker<Command>(), nullptr);
  EXPECT_EQ(t.field("level")->marker<Command>()->key, "L");
  // Asking for a marker that a field does not have gives null, as does asking for an unknown field
  // or method, so callers must check.
  EXPECT_EQ(t.field("label")->marker<Command>(), nullptr);
  EXPECT_EQ(t.field("nope"), nullptr);

  Ordered o;
  const eng::MethodInfo* bump = t.method("Bump");
  ASSERT_NE(bump, nullptr);
  EXPECT_EQ(bump->marker<Command>()->key, "B");
  // The method is called through an untyped pointer, so it must come from the same table's view of
  // the object. The count of 1 below proves that it reached this object.
  bump->invoke(t.view(&o).ptr);
  EXPECT_EQ(o.level, 1);
  EXPECT_EQ(t.method("Nope"), nullptr);
}

TEST(TypeTest, FieldsDescribeThemselves) {
  samples::registerSamples();
  const eng::TypeInfo& t = Everything::staticType();
  // One expected row per field. The value type is the table of what the field refers to or
  // contains, and null for plain values.
  struct Case {
    const char* field;
    eng::FieldKind kind;
    const char* declared;
    const eng::TypeInfo* valueType;
    bool isPublic, isProperty, writable;
  };
  // Some rows need care: an optional string is described as a plain string, and a list gives its
  // item's table as value type. "secret" and "Secret" are two entries, the first a field that is
  // not public but can be set, the second a public property that cannot.
  const std::vector<Case> cases = {
      {"i32", eng::FieldKind::Int32, "int32", nullptr, true, false, true},
      {"i64", eng::FieldKind::Int64, "int64", nullptr, true, false, true},
      {"maybe", eng::FieldKind::String, "string", nullptr, true, false, true},
      {"mood", eng::FieldKind::Enum, "Mood", nullptr, true, false, true},
      {"spy", eng::FieldKind::Reference, "HookSpy", &test::HookSpy::staticType(), true, false, true},
      {"asset", eng::FieldKind::Asset, "SampleAsset", &samples::SampleAsset::staticType(), true, false, true},
      {"inner", eng::FieldKind::Struct, "SampleInner", &samples::Inner::staticType(), true, false, true},
      {"inners", eng::FieldKind::List, "List<SampleInner>", &samples::Inner::staticType(), true, false, true},
      {"secret", eng::FieldKind::Int32, "int32", nullptr, false, false, true},
      {"speed", eng::FieldKind::Float, "float", nullptr, true, true, true},
      {"Secret", eng::FieldKind::Int32, "int32", nullptr, true, true, false},
  };
  Everything e;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const eng::FieldInfo* f = t.field(c.field);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(f->declaredType, c.declared);
    EXPECT_EQ(f->valueType, c.valueType);
    EXPECT_EQ(f->isPublic, c.isPublic);
    EXPECT_EQ(f->isProperty, c.isProperty);
    // The setter is a callable that is empty for a read-only field, so its truth value tells
    // whether the field can be written. Callers must test it before they call it.
    EXPECT_EQ(static_cast<bool>(f->set), c.writable);
  }
  // A table that names its own type (an asset linking to the next one) builds and describes it.
  const eng::FieldInfo* next = samples::SampleAsset::staticType().field("next");
  EXPECT_EQ(next->declaredType, "SampleAsset");
  EXPECT_EQ(next->valueType, &samples::SampleAsset::staticType());
}

// Setters report by their result whether a value was taken. A value may change type only where
// that makes sense, and text or numbers are not turned into something else.
TEST(TypeTest, GettersAndSettersBoxValues) {
  samples::registerSamples();
  const eng::TypeInfo& t = Everything::staticType();
  Everything e;
  void* self = t.view(&e).ptr;
  EXPECT_TRUE(t.field("i32")->set(self, eng::Value(int32_t{5})));
  // A whole number is accepted for a float field and arrives as 2.0.
  EXPECT_TRUE(t.field("f")->set(self, eng::Value(int32_t{2})));
  EXPECT_TRUE(t.field("mood")->set(self, eng::Value(eng::EnumValue{1, "Angry"})));
  EXPECT_TRUE(t.field("speed")->set(self, eng::Value(3.5f)));
  // An empty value clears the optional string.
  EXPECT_TRUE(t.field("maybe")->set(self, eng::Value()));
  EXPECT_FALSE(t.field("i32")->set(self, eng::Value(std::string("5")))) << "a value that does not fit is refused";
  // The number 1 does not pass for true.
  EXPECT_FALSE(t.field("flag")->set(self, eng::Value(int32_t{1})));
  EXPECT_EQ(e.i32, 5);
  EXPECT_EQ(e.f, 2.0f);
  EXPECT_EQ(e.mood, samples::Mood::Angry);
  EXPECT_EQ(e.speed(), 3.5f);
  EXPECT_FALSE(e.maybe.has_value());
  EXPECT_EQ(std::get<int32_t>(t.field("i32")->get(self)), 5);
  EXPECT_EQ(std::get<eng::EnumValue>(t.field("mood")->get(self)).name, "Angry");
  EXPECT_EQ(std::get<float>(t.field("speed")->get(self)), 3.5f);
  // An unset reference reads as no value, not as a reference that points nowhere.
  EXPECT_TRUE(eng::isNone(t.field("spy")->get(self)));
}

TEST(TypeTest, ReadingAndWritingFieldsAsJson) {
  samples::registerSamples();
  const eng::TypeInfo& t = Everything::staticType();
  Everything e;
  e.i32 = 9;
  e.s = "hello";
  e.mood = samples::Mood::Angry;
  e.inner.count = 4;
  e.ints = {1, 2};
  // The enum is written by its member's name and the nested struct as an object of its own.
  // Properties are left out.
  eng::Json written = eng::writeFields(t.view(&e).ptr, t);
  EXPECT_EQ(written.get("i32").asInt(), 9);
  EXPECT_EQ(written.get("mood").asString(), "Angry");
  EXPECT_EQ(written.get("inner").get("count").asInt(), 4);
  EXPECT_FALSE(written.has("speed")) << "properties are not written";

  Everything back;
  // Reading into a fresh object makes sure that the values below come from the JSON, not from the
  // object that was written.
  auto errors = eng::readFields(t.view(&back).ptr, t, written, eng::plainDataContext());
  EXPECT_THAT(errors, ::testing::IsEmpty());
  EXPECT_EQ(back.i32, 9);
  EXPECT_EQ(back.s, "hello");
  EXPECT_EQ(back.inner.count, 4);
  EXPECT_THAT(back.ints, ElementsAre(1, 2));

  // Plain data (save files) skips keys it does not know; content contexts refuse them.
  auto json = eng::Json::parse(R"({"i32": 3, "unknown": 1, "i64": "x", "inner": {"count": 2, "extra": 0}, "obj": {"ref": "a"}})");
  Everything lenient;
  // Of the five keys, "unknown" is skipped, as is "extra" inside the nested struct. "i64" has the
  // wrong type and "obj" needs a scene to resolve it, so these two give errors, while i32 and
  // inner are still read.
  errors = eng::readFields(t.view(&lenient).ptr, t, *json, eng::plainDataContext());
  EXPECT_THAT(errors,
              ElementsAre("i64: expected an integer, found string", "obj: a reference to a SceneObject cannot stand in this file"))
      << "one bad field does not stop the others";
  EXPECT_EQ(lenient.i32, 3);
  EXPECT_EQ(lenient.inner.count, 2);
}

TEST(TypeTest, ASecondTypeUnderATakenNameIsReported) {
  struct Twin : eng::Component {};
  // Called for its effect: it makes sure that the real HookSpy is registered before the twin. In
  // the other order the twin would own the name.
  test::HookSpy::staticType();
  eng::LogCapture log;
  // Kept reachable to the end, as a type's own static reference keeps its table.
  static auto* twins = new std::vector<const eng::TypeInfo*>;
  twins->push_back(&eng::describe<Twin>("HookSpy").base<eng::Component>().done());
  // The log is read without a level filter, so this must be the one line logged since the capture
  // began.
  EXPECT_THAT(log.texts(), ElementsAre("two reflected types are named 'HookSpy'; files make the first"));
  // The first type keeps the name, so files that say "HookSpy" still make the same component after
  // the clash.
  EXPECT_EQ(eng::TypeRegistry::find("HookSpy"), &test::HookSpy::staticType());
}

}  // namespace
