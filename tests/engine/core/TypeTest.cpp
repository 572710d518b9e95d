/*
 * Checks the tables that describe reflected types: how they are found by name, what they say about
 * fields and methods, and how values are read, set, turned into JSON and copied through them. The
 * local types Ordered and Packed build their tables inside the reflected accessor, on its first
 * call; the shared samples are registered at the start of the tests that use them. Most calls
 * through a table take an untyped object pointer, which the tests get from the table's view of the
 * object. The copying test relies on a map that swaps one object for another.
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
// These are checked at compile time, so a compiler that spells member pointers in another way
// stops the build here and not in a running test.
static_assert(eng::memberName<&NameOuter::count>() == "count");
static_assert(eng::memberName<&NameOuter::Inner::depth>() == "depth");
static_assert(eng::memberName<&NameOuter::run>() == "run");
// The template argument has a "::" of its own, which must not confuse the search for the member's
// name.
static_assert(eng::memberName<&NameBox<eng::Vec3>::value>() == "value");

using samples::Everything;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A marker: plain data attached to a field or method in the table and looked up again by its type.
struct Command {
  std::string key;
};

/// A type with a method and a marker, deriving from a type with an execution order.
class Ordered : public test::LateSpy {
 public:
  // The table is a function-local static, built once on the first call, so each later call returns
  // the same address. The tests compare tables by address and depend on that.
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<Ordered>("TypeTestOrdered")
                                        .base<test::LateSpy>()
                                        .field<&Ordered::level>(Command{"L"})
                                        .method<&Ordered::bump>("Bump", Command{"B"})
                                        .done();
    return t;
  }
  int32_t level = 0;
  // Changes the object and returns the new level, so a call made through the table can be seen in
  // the field.
  int bump() { return ++level; }
};

/// Plain values with members the table leaves out around them, some in the very next bytes, over
/// a base with plain fields of its own; one field named twice.
struct PackedBase : eng::Component {
  // The base has its own table with two of its three members; a derived table takes these in
  // through base.
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<PackedBase>("TypeTestPackedBase")
                                        .base<eng::Component>()
                                        .field<&PackedBase::baseA>()
                                        .field<&PackedBase::baseB>()
                                        .done();
    return t;
  }
  float baseA = 0;
  int32_t baseB = 0;
  // Lies right behind two copied fields of the same size, so a block copy that runs one member too
  // far would show here.
  int32_t baseUnnamed = 0;
};
struct Packed : PackedBase {
  ENG_REFLECTED() {
    // The fields are listed out of declaration order on purpose, z before x and w after label, and
    // x appears twice under two names. Code that joins neighbouring fields into one copy therefore
    // has to go by their place in the object and cope with the same bytes named twice.
    static const eng::TypeInfo& t = eng::describe<Packed>("TypeTestPacked")
                                        .base<PackedBase>()
                                        .field<&Packed::z>()
                                        .field<&Packed::x>()
                                        .field<&Packed::on>()
                                        .field<&Packed::label>()
                                        .field<&Packed::w>()
                                        .field<&Packed::x>("alsoX")
                                        .field<&Packed::pos>()
                                        .field<&Packed::near>()
                                        .hidden<&Packed::last>()
                                        .field<&Packed::count>()
                                        .field<&Packed::f1>()
                                        .field<&Packed::f2>()
                                        .field<&Packed::t1>()
                                        .field<&Packed::t2>()
                                        .field<&Packed::t3>()
                                        .field<&Packed::a3>()
                                        .field<&Packed::a2>()
                                        .done();
    return t;
  }
  // The table names x and z but not y, so a copy reaching from x to z in one piece would overwrite
  // y.
  float x = 0, y = 0, z = 0;
  bool on = false;
  bool offTable = false;
  std::string label;
  int32_t w = 0;
  eng::Vec3 pos{0, 0, 0};
  // A reference cannot be copied as raw bytes like the values around it, since it has to pass
  // through the clone map.
  eng::Ref<eng::SceneObject> near;
  float unnamedAfterRef = 0;
  int64_t last = 0;
  // Runs of six, three and twenty bytes, each with a member the table leaves out right after it.
  int32_t count = 0;
  // With one-byte bools, count and these two make the run of six bytes, 4 + 1 + 1, and unnamedFlag
  // is the seventh. Rounding the copy up to eight bytes would change it.
  bool f1 = false, f2 = false;
  bool unnamedFlag = false;
  // Three bytes in a row; a copy of four would take unnamedFlag2 with it.
  bool t1 = false, t2 = false, t3 = false;
  bool unnamedFlag2 = false;
  // Three floats and two floats, 12 + 8, make the run of twenty bytes; a copy rounded up to 24
  // would reach unnamedTail.
  eng::Vec3 a3{0, 0, 0};
  eng::Vec2 a2{0, 0};
  float unnamedTail = 0;
};

/// Maps one object to another, anything else to itself.
struct SwapOne : eng::CloneMap {
  eng::Object* from = nullptr;
  eng::Object* to = nullptr;
  // With from set, a null reference is returned as null, so empty references stay empty.
  eng::Object* remap(eng::Object* s) const override { return s == from ? to : s; }
};

// Reduces a field list to its names, in table order, so that a test can compare the order as well
// as the contents.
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
  // Ordered sets no order in its own table, so the 100 can come only from LateSpy.
  EXPECT_EQ(t.executionOrder(), 100) << "inherited from the base";
  EXPECT_EQ(t.category(), eng::TypeCategory::Component);
  EXPECT_TRUE(t.isA(eng::Component::staticType()));
  EXPECT_FALSE(eng::Component::staticType().isA(t));
  // The inherited fields lead and the type's own field ends the list, while ownFields below leaves
  // the inherited ones out.
  EXPECT_THAT(names(t.fields()), ElementsAre("enabled", "label", "level"));
  ASSERT_EQ(t.ownFields().size(), 1u);
  EXPECT_EQ(t.ownFields()[0].name, "level");
  ASSERT_NE(t.field("level")->marker<Command>(), nullptr);
  EXPECT_EQ(t.field("level")->marker<Command>()->key, "L");
  // A marker lookup gives null when the field carries none of that type; likewise an unknown field
  // or method name gives null and no error.
  EXPECT_EQ(t.field("label")->marker<Command>(), nullptr);
  EXPECT_EQ(t.field("nope"), nullptr);

  Ordered o;
  const eng::MethodInfo* bump = t.method("Bump");
  ASSERT_NE(bump, nullptr);
  EXPECT_EQ(bump->marker<Command>()->key, "B");
  // The call passes through an untyped pointer and its result is dropped, so the effect is checked
  // on the object: level goes from 0 to 1.
  bump->invoke(t.view(&o).ptr);
  EXPECT_EQ(o.level, 1);
  EXPECT_EQ(t.method("Nope"), nullptr);
}

TEST(TypeTest, FieldsDescribeThemselves) {
  samples::registerSamples();
  const eng::TypeInfo& t = Everything::staticType();
  struct Case {
    const char* field;
    eng::FieldKind kind;
    const char* declared;
    const eng::TypeInfo* valueType;
    bool isPublic, isProperty, writable;
  };
  // Some rows are less obvious. The optional string is described as a plain string, and a list
  // gives its element type as the value type. The names secret and Secret differ only in case: the
  // first is the private field, which can be written, the second a public property, which cannot.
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
    // The setter is a callable that is empty for a read-only member, so callers have to test it
    // before they call it.
    EXPECT_EQ(static_cast<bool>(f->set), c.writable);
  }
  // A table that names its own type (an asset linking to the next one) builds and describes it.
  const eng::FieldInfo* next = samples::SampleAsset::staticType().field("next");
  EXPECT_EQ(next->declaredType, "SampleAsset");
  EXPECT_EQ(next->valueType, &samples::SampleAsset::staticType());
}

TEST(TypeTest, GettersAndSettersBoxValues) {
  samples::registerSamples();
  const eng::TypeInfo& t = Everything::staticType();
  Everything e;
  void* self = t.view(&e).ptr;
  EXPECT_TRUE(t.field("i32")->set(self, eng::Value(int32_t{5})));
  // An integer is accepted for a float field and stored as 2.0. The reverse cases below show the
  // limits: a string is not parsed into a number, and an integer does not stand in for a bool.
  EXPECT_TRUE(t.field("f")->set(self, eng::Value(int32_t{2})));
  EXPECT_TRUE(t.field("mood")->set(self, eng::Value(eng::EnumValue{1, "Angry"})));
  EXPECT_TRUE(t.field("speed")->set(self, eng::Value(3.5f)));
  // An empty value clears the optional, which started as "preset".
  EXPECT_TRUE(t.field("maybe")->set(self, eng::Value()));
  EXPECT_FALSE(t.field("i32")->set(self, eng::Value(std::string("5")))) << "a value that does not fit is refused";
  EXPECT_FALSE(t.field("flag")->set(self, eng::Value(int32_t{1})));
  // Still 5 after the refused string: a setter that returns false must leave the field as it was.
  EXPECT_EQ(e.i32, 5);
  EXPECT_EQ(e.f, 2.0f);
  EXPECT_EQ(e.mood, samples::Mood::Angry);
  EXPECT_EQ(e.speed(), 3.5f);
  EXPECT_FALSE(e.maybe.has_value());
  // Asking for the exact type also checks how the value was boxed, since std::get throws if a
  // variant holds another type.
  EXPECT_EQ(std::get<int32_t>(t.field("i32")->get(self)), 5);
  EXPECT_EQ(std::get<eng::EnumValue>(t.field("mood")->get(self)).name, "Angry");
  EXPECT_EQ(std::get<float>(t.field("speed")->get(self)), 3.5f);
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
  eng::Json written = eng::writeFields(t.view(&e).ptr, t);
  EXPECT_EQ(written.get("i32").asInt(), 9);
  // An enum is written by its member name and not by its number.
  EXPECT_EQ(written.get("mood").asString(), "Angry");
  EXPECT_EQ(written.get("inner").get("count").asInt(), 4);
  EXPECT_FALSE(written.has("speed")) << "properties are not written";

  Everything back;
  auto errors = eng::readFields(t.view(&back).ptr, t, written, eng::plainDataContext());
  // No errors may come back although the type also has reference and asset fields; unset as they
  // are here, they must survive the round trip too.
  EXPECT_THAT(errors, ::testing::IsEmpty());
  EXPECT_EQ(back.i32, 9);
  EXPECT_EQ(back.s, "hello");
  EXPECT_EQ(back.inner.count, 4);
  EXPECT_THAT(back.ints, ElementsAre(1, 2));

  // Plain data (save files) skips keys it does not know; content contexts refuse them.
  auto json = eng::Json::parse(R"({"i32": 3, "unknown": 1, "i64": "x", "inner": {"count": 2, "extra": 0}, "obj": {"ref": "a"}})");
  Everything lenient;
  errors = eng::readFields(t.view(&lenient).ptr, t, *json, eng::plainDataContext());
  // Two keys are unknown, one at the top and one inside inner, and neither is reported. The string
  // for i64 is a real error, and so is the object reference, because this context has no way to
  // resolve one.
  EXPECT_THAT(errors,
              ElementsAre("i64: expected an integer, found string", "obj: a reference to a SceneObject cannot stand in this file"))
      << "one bad field does not stop the others";
  EXPECT_EQ(lenient.i32, 3);
  EXPECT_EQ(lenient.inner.count, 2);
}

// A content editor's typo in one entry of a list (one shop item, one level of the level list) must
// cost that entry only: the entries after it are real content, and a default-made entry in their
// place plays as wrong data (a level entry with build index 0 is the boot scene).
TEST(TypeTest, OneBadListItemDoesNotBlankTheItemsAfterIt) {
  samples::registerSamples();
  const eng::TypeInfo& t = Everything::staticType();
  // Both lists are broken in their middle item, one holding structs and the other plain integers,
  // as the two might be read differently.
  auto json = eng::Json::parse(R"({"inners": [{"count": 1, "label": "a"}, {"count": "x"}, {"count": 3, "label": "c"}],
                                   "ints": [1, "two", 3]})");
  ASSERT_TRUE(json);
  Everything e;
  auto errors = eng::readFields(t.view(&e).ptr, t, *json, eng::plainDataContext());
  // One message for each list, both naming item 1 because positions count from 0.
  EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("item 1"), ::testing::HasSubstr("item 1")));
  // The bad item keeps its slot. If it were dropped, the third entry would move to index 1 and
  // anything that refers to entries by position would get the wrong one.
  ASSERT_EQ(e.inners.size(), 3u);
  EXPECT_EQ(e.inners[0].count, 1);
  EXPECT_EQ(e.inners[2].count, 3);
  EXPECT_EQ(e.inners[2].label, "c");
  ASSERT_EQ(e.ints.size(), 3u);
  EXPECT_EQ(e.ints[0], 1);
  EXPECT_EQ(e.ints[2], 3);
}

TEST(TypeTest, ASecondTypeUnderATakenNameIsReported) {
  struct Twin : eng::Component {};
  // Makes sure the real table takes the name first, and does so before the log capture starts, so
  // that the capture holds just the message about the second type.
  test::HookSpy::staticType();
  eng::LogCapture log;
  // Kept reachable to the end, as a type's own static reference keeps its table.
  static auto* twins = new std::vector<const eng::TypeInfo*>;
  // Twin has no accessor of its own, so its table is built directly under the name that is already
  // taken.
  twins->push_back(&eng::describe<Twin>("HookSpy").base<eng::Component>().done());
  EXPECT_THAT(log.texts(), ElementsAre("two reflected types are named 'HookSpy'; files make the first"));
  // The newcomer is reported but does not replace the first table: files that say HookSpy still
  // get the original type.
  EXPECT_EQ(eng::TypeRegistry::find("HookSpy"), &test::HookSpy::staticType());
}

TEST(TypeTest, CopyingFieldsCopiesEveryNamedValueAndNothingElse) {
  // The copied reference is set to A and must arrive as B, which tells a mapped reference from one
  // that was copied as it stood.
  eng::SceneObject a("A"), b("B");
  SwapOne map;
  map.from = &a;
  map.to = &b;
  const eng::TypeInfo& t = Packed::staticType();
  // Twice with other values: the second copy follows what the first one worked out.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // Scales the values so that the two rounds differ; a second copy that reused data of the first
    // round would be caught.
    const float k = static_cast<float>(round);
    Packed src;
    src.baseA = 1.5f * k;
    src.baseB = 2 * round;
    // The members outside the table get values other than their defaults, so that a stray copy of
    // one of them is visible in dst.
    src.baseUnnamed = 3;
    src.x = 4 * k;
    src.y = 5;
    src.z = 6 * k;
    src.on = true;
    src.offTable = true;
    src.label = "label " + std::to_string(round);
    src.w = 7 * round;
    src.pos = {8 * k, 9, 10};
    // The first round covers a reference that the map changes, the second an empty one.
    src.near = round == 1 ? &a : nullptr;
    src.unnamedAfterRef = 11;
    src.last = 12 * round;
    src.count = 13 * round;
    src.f1 = src.f2 = src.t1 = src.t2 = src.t3 = true;
    src.unnamedFlag = src.unnamedFlag2 = true;
    src.a3 = {14 * k, 15, 16};
    src.a2 = {17, 18 * k};
    src.unnamedTail = 19;
    // A new target in each round, so nothing from the previous copy can hide a field that was
    // missed.
    Packed dst;
    t.copyFields(dst, src, map);
    EXPECT_EQ(dst.baseA, src.baseA);
    EXPECT_EQ(dst.baseB, src.baseB);
    EXPECT_EQ(dst.x, src.x);
    EXPECT_EQ(dst.z, src.z);
    EXPECT_TRUE(dst.on);
    EXPECT_EQ(dst.label, src.label);
    EXPECT_EQ(dst.w, src.w);
    EXPECT_EQ(dst.pos, src.pos);
    EXPECT_EQ(dst.near.get(), round == 1 ? &b : nullptr) << "references go through the map";
    EXPECT_EQ(dst.last, src.last) << "a hidden field is copied too";
    EXPECT_EQ(dst.count, src.count);
    EXPECT_TRUE(dst.f1 && dst.f2 && dst.t1 && dst.t2 && dst.t3);
    EXPECT_EQ(dst.a3, src.a3);
    EXPECT_EQ(dst.a2, src.a2);
    // Members the table leaves out keep their defaults, even right beside a copied one.
    EXPECT_EQ(dst.baseUnnamed, 0);
    EXPECT_EQ(dst.y, 0);
    EXPECT_FALSE(dst.offTable);
    EXPECT_EQ(dst.unnamedAfterRef, 0);
    EXPECT_FALSE(dst.unnamedFlag);
    EXPECT_FALSE(dst.unnamedFlag2);
    EXPECT_EQ(dst.unnamedTail, 0);
  }

  // One field of every kind.
  samples::registerSamples();
  Everything src;
  src.flag = true;
  src.i32 = -3;
  // The low 32 bits of this value are all zero, so a copy cut down to 32 bits would arrive as 0.
  src.i64 = 1LL << 40;
  src.f = 2.5f;
  src.d = 0.125;
  src.s = "text";
  // The target starts with "preset", so copying an empty optional has to clear it and not merely
  // skip it.
  src.maybe = std::nullopt;
  src.mood = samples::Mood::Angry;
  src.v2 = {1, 2};
  src.v3 = {3, 4, 5};
  src.v4 = {6, 7, 8, 9};
  src.color = eng::Color(0.1f, 0.2f, 0.3f, 0.4f);
  src.q = eng::Quat(0, 1, 0, 0);
  src.obj = &a;
  src.asset = std::make_shared<samples::SampleAsset>();
  src.inner = {5, "inner"};
  src.inners = {{1, "one"}, {2, "two"}};
  // The map also applies inside lists: A becomes B, the empty entry stays empty and B stays B,
  // giving B, null, B.
  src.refs = {&a, nullptr, &b};
  src.ints = {4, 5, 6};
  src.setSpeed(3);
  Everything dst;
  Everything::staticType().copyFields(dst, src, map);
  EXPECT_TRUE(dst.flag);
  EXPECT_EQ(dst.i32, -3);
  EXPECT_EQ(dst.i64, 1LL << 40);
  EXPECT_EQ(dst.f, 2.5f);
  EXPECT_EQ(dst.d, 0.125);
  EXPECT_EQ(dst.s, "text");
  EXPECT_FALSE(dst.maybe.has_value());
  EXPECT_EQ(dst.mood, samples::Mood::Angry);
  EXPECT_EQ(dst.v2, src.v2);
  EXPECT_EQ(dst.v3, src.v3);
  EXPECT_EQ(dst.v4, src.v4);
  EXPECT_EQ(dst.color, src.color);
  EXPECT_EQ(dst.q, src.q);
  EXPECT_EQ(dst.obj.get(), &b);
  // The pointers are equal: the copy shares the asset with its source and does not duplicate it.
  EXPECT_EQ(dst.asset, src.asset);
  EXPECT_EQ(dst.inner.count, 5);
  EXPECT_EQ(dst.inner.label, "inner");
  ASSERT_EQ(dst.inners.size(), 2u);
  EXPECT_EQ(dst.inners[1].label, "two");
  EXPECT_THAT(dst.refs, ElementsAre(eng::Ref<eng::SceneObject>(&b), eng::Ref<eng::SceneObject>(), eng::Ref<eng::SceneObject>(&b)));
  EXPECT_THAT(dst.ints, ElementsAre(4, 5, 6));
  // The source was set to 3, yet the target keeps its starting speed of 1.
  EXPECT_EQ(dst.speed(), 1) << "properties are not fields of the copy";
}

}  // namespace
