/*
 * Loads scenes written as JSON, from text and from a temporary content folder, and checks the
 * objects that come out together with the warnings that are logged. The fixture registers the
 * sample types and puts two assets in the world before a test runs; its load helper then hands
 * text to the world under the name level.json, which is why the expected messages start with it.
 * Tests of templates and includes write their files to the content folder first and then load a
 * scene that names them. Where a test loads many scenes, each pass makes its own log capture
 * before loading.
 */
#include "engine/core/SceneLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReflectedSamples.h"
#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"

namespace {

using samples::Everything;
using test::HookSpy;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds to the engine fixture what the scene texts name: the reflected samples, the assets Gem and
// Other, and a temporary content folder. The folder is a member, so it is built before SetUp runs.
class SceneLoaderTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // The base goes first because the lines below already use its world_.
    EngineFixture::SetUp();
    samples::registerSamples();
    // The rescan comes before the two puts, so the assets added by hand go in after it has
    // finished.
    world_->assets().rescan();
    auto gem = std::make_shared<samples::SampleAsset>();
    gem->power = 3;
    // Keeping the pointer lets a test check that a loaded field holds this very object and not an
    // equal one.
    gem_ = gem;
    world_->assets().put("Gem", gem);
    // An asset of an unrelated type: the reflection setting takes it, but a field that wants a
    // SampleAsset has to refuse it.
    world_->assets().put("Other", std::make_shared<samples::OtherAsset>());
  }
  // The last argument is the file name that warnings quote; no such file is written, since the
  // text is passed in directly.
  eng::Scene* load(const std::string& text) { return world_->loadSceneFromText(text, "Loaded", "level.json"); }
  // Gives the first object with that name, children included, or null when there is none.
  static eng::SceneObject* named(eng::Scene* s, const std::string& name) {
    for (auto* o : s->allObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
  test::TempContent content_;
  std::shared_ptr<samples::SampleAsset> gem_;
};

TEST_F(SceneLoaderTest, FieldsOfEveryKindLoadThroughTheirTables) {
  // References here point both ways: Holder names an object listed before it, a child of that
  // object, and itself. Target is reached by its id "t" in one field and by its name in another,
  // so both spellings are covered. Layers too come in two forms, the name "UI" and the number 9.
  eng::Scene* s = load(R"({
    "render": {"sky": "Gem", "reflection": "Other", "ambient": [0.5, 0.25, 0, 1]},
    "objects": [
      {"name": "Target", "id": "t", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "layer": "UI",
       "components": [{"type": "HookSpy", "label": "plain"}, {"type": "EarlySpy", "label": "early"}],
       "children": [{"name": "Hidden", "active": false, "layer": 9}]},
      {"name": "Holder", "components": [{"type": "SampleEverything",
        "flag": true, "i32": -7, "i64": 9007199254740993, "f": 0.5, "d": 0.1, "s": "text", "maybe": null, "mood": "Angry",
        "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "color": "#FF000080", "q": [0, 0, 0.7071068, 0.7071068],
        "obj": {"ref": "t"}, "spy": {"ref": "Target", "component": "EarlySpy"}, "asset": {"asset": "Gem"},
        "inner": {"count": 2, "label": "in"}, "inners": [{"count": 1}, {"label": "b"}],
        "refs": [{"ref": "Hidden"}, null, {"ref": "Holder"}], "ints": [3, 1, 2], "speed": 4, "secret": 11, "enabled": false}]}
    ]})");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->renderSettings().skyMaterial.get(), gem_.get());
  EXPECT_NE(s->renderSettings().reflectionCube, nullptr);
  EXPECT_EQ(s->renderSettings().ambient, eng::Color(0.5f, 0.25f, 0, 1));

  eng::SceneObject* target = named(s, "Target");
  eng::SceneObject* hidden = named(s, "Hidden");
  ASSERT_TRUE(target && hidden);
  EXPECT_EQ(target->localPosition(), eng::Vec3(1, 2, 3));
  // A quarter turn about y brings the forward direction onto the x axis; the tolerance allows for
  // rounding in the trigonometry.
  EXPECT_NEAR(target->forward().x, 1, 1e-5);
  EXPECT_EQ(target->localScale(), eng::Vec3(2));
  EXPECT_EQ(target->layer(), eng::Layers::byName("UI"));
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(hidden->layer(), 9);

  auto* e = named(s, "Holder")->get<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->i32, -7);
  // This is 2^53 + 1, which a double cannot hold: a number that passed through one would arrive as
  // 9007199254740992.
  EXPECT_EQ(e->i64, 9007199254740993);
  EXPECT_EQ(e->f, 0.5f);
  EXPECT_EQ(e->d, 0.1);
  EXPECT_EQ(e->s, "text");
  // The member starts as "preset", so an empty value proves that the null in the file was applied
  // and not skipped.
  EXPECT_FALSE(e->maybe.has_value());
  EXPECT_EQ(e->mood, samples::Mood::Angry);
  EXPECT_EQ(e->v2, eng::Vec2(1, 2));
  EXPECT_EQ(e->v3, eng::Vec3(1, 2, 3));
  EXPECT_EQ(e->v4, eng::Vec4(1, 2, 3, 4));
  EXPECT_EQ(e->color.toHex(true), "#FF000080");
  EXPECT_NEAR(e->q.z, 0.7071068f, 1e-6);
  EXPECT_EQ(e->obj.get(), target);
  // Target carries both a HookSpy and an EarlySpy, and either would fit the field. The "component"
  // key in the reference decides between them.
  EXPECT_EQ(e->spy.get(), target->get<test::EarlySpy>()) << "the component kind picks which spy";
  EXPECT_EQ(e->asset.get(), gem_.get());
  EXPECT_EQ(e->inner.count, 2);
  EXPECT_EQ(e->inner.label, "in");
  ASSERT_EQ(e->inners.size(), 2u);
  EXPECT_EQ(e->inners[0].count, 1);
  EXPECT_EQ(e->inners[1].label, "b");
  // A null item keeps its place as an empty reference, so the list still has three entries, and
  // the last one points back at the object that owns this component.
  EXPECT_THAT(e->refs,
              ElementsAre(eng::Ref<eng::SceneObject>(hidden), eng::Ref<eng::SceneObject>(), eng::Ref<eng::SceneObject>(&e->object())));
  EXPECT_THAT(e->ints, ElementsAre(3, 1, 2));
  EXPECT_EQ(e->speed(), 4);
  EXPECT_EQ(e->secret(), 11) << "hidden fields load too";
  EXPECT_FALSE(e->enabled());
}

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverridesBeforeTheirCreatedHooks) {
  // The template sets two fields, i32 and s. The instance below overrides just i32, so s shows
  // whether the rest of the template survives an override.
  content_.write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "SampleEverything", "i32": 1, "s": "tpl"}],
    "children": [{"name": "Lid", "components": [{"type": "HookSpy", "label": "lid"}]}]})");
  // The id "big" is not defined in this file but in the scene that includes it, so the reference
  // can be resolved only with the objects of both files in view.
  content_.write("scenes/parts/extra.json", R"({"objects": [{"name": "Included", "components": [
    {"type": "SampleEverything", "obj": {"ref": "big"}}]}]})");
  // A component entry whose type the template already has changes that component; a type it lacks,
  // here LateSpy, is added to the instance.
  eng::Scene* s = load(R"({"objects": [
    {"instance": "Crate", "name": "BigCrate", "id": "big", "position": [0, 5, 0],
     "components": [{"type": "SampleEverything", "i32": 5}, {"type": "LateSpy", "label": "added"}]},
    {"instance": "Crate"},
    {"include": "scenes/parts/extra.json"}]})");
  ASSERT_NE(s, nullptr);
  // The include adds its object as a root in its own place: BigCrate is root 0, the plain Crate
  // root 1 and Included root 2.
  ASSERT_EQ(s->rootCount(), 3u);
  eng::SceneObject* big = s->root(0);
  EXPECT_EQ(big->name(), "BigCrate");
  EXPECT_EQ(big->localPosition(), eng::Vec3(0, 5, 0));
  auto* e = big->get<Everything>();
  EXPECT_EQ(e->i32, 5);
  // The created hook copies i32 when it runs. A 1 here would mean that the hook saw the template's
  // value, and 0 that it ran before any field was set.
  EXPECT_EQ(e->i32AtCreation, 5);
  EXPECT_EQ(e->s, "tpl");
  EXPECT_NE(big->get<test::LateSpy>(), nullptr);
  ASSERT_EQ(big->childCount(), 1u);
  EXPECT_EQ(big->child(0)->name(), "Lid");
  EXPECT_EQ(s->root(1)->name(), "Crate");
  // The second instance still reads 1, so the overrides of the first did not leak into the
  // template.
  EXPECT_EQ(s->root(1)->get<Everything>()->i32, 1);
  EXPECT_EQ(s->root(2)->get<Everything>()->obj.get(), big) << "references reach across included files";
}

// One row of the table below; the first member labels the failure trace.
struct BadCase {
  const char* what;
  std::string object;   // placed among good objects
  std::string message;  // the one error expected
};

// Each case puts one faulty object between good ones and expects exactly one warning, compared as
// a whole string. A change to the wording of a loader message therefore has to be made here as
// well.
TEST_F(SceneLoaderTest, BadDataIsRefusedWithOneMessageAndTheRestLoads) {
  // Messages about missing assets and templates quote the content folder, which differs from run
  // to run, so it is read here and not spelled out.
  std::string content = eng::Files::contentFolder().string();
  // An object with its component left open: a case appends its field and then closes the
  // component, the list and the object with "}]}".
  const std::string c = R"({"name": "A", "components": [{"type": "SampleEverything", )";
  const std::string field = "level.json: object 'A', component SampleEverything, field ";
  // The numeric cases sit beyond the range of their fields: 3000000000 is above the int32 limit of
  // 2147483647, and 1e300 and 1e39 are above the largest float, about 3.4e38. Positions in
  // messages count from 0, so the "x" in [1, "x"] is item 1. Two unknown keys in one struct are
  // joined into a single message. A lower-case "secret" would name the writable field; "Secret" is
  // the property without a setter.
  const std::vector<BadCase> cases = {
      {"unknown type", R"({"name": "A", "components": [{"type": "Nope"}]})", "level.json: object 'A': unknown component type 'Nope'"},
      {"unknown field", c + R"("nope": 1}]})", field + "'nope': no such field"},
      {"unknown reference", c + R"("obj": {"ref": "ghost"}}]})", field + "'obj': no object with the id or name 'ghost' in this file"},
      {"string for a number", c + R"("i32": "five"}]})", field + "'i32': expected an integer, found string"},
      {"fraction", c + R"("i32": 1.5}]})", field + "'i32': expected an integer, found the fraction 1.5"},
      {"too large", c + R"("i32": 3000000000}]})", field + "'i32': the number 3000000000 does not fit the field"},
      {"float out of range", c + R"("f": 1e300}]})", field + "'f': the number 1e+300 does not fit the field"},
      {"bool for a string", c + R"("s": true}]})", field + "'s': expected a string, found boolean"},
      {"unknown enum member", c + R"("mood": "Happy"}]})", field + "'mood': \"Happy\" is not a member of Mood"},
      {"bad colour", c + R"("color": "#12"}]})", field + "'color': \"#12\" is not a colour (#RRGGBB or #RRGGBBAA)"},
      {"short vector", c + R"("v3": [1, 2]}]})", field + "'v3': expected 3 numbers, found 2"},
      {"vector out of range", c + R"("v3": [1e39, 0, 5]}]})", field + "'v3': the number 1e+39 does not fit the field"},
      {"vector of strings", c + R"("v3": [1, "2", 3]}]})", field + "'v3': expected a number, found string"},
      {"list item", c + R"("ints": [1, "x"]}]})", field + "'ints': item 1: expected an integer, found string"},
      {"nested unknown fields", c + R"("inner": {"count": 1, "bogus": 2, "worse": 3}}]})",
       field + "'inner': bogus: no such field; worse: no such field"},
      {"reference of the wrong shape", c + R"("obj": 5}]})",
       field + "'obj': expected a reference {\"ref\": id} or {\"template\": name}, found 5"},
      {"component kind unrelated", c + R"("spy": {"ref": "t", "component": "SampleEverything"}}]})",
       field + "'spy': \"SampleEverything\" is not a kind of HookSpy"},
      {"object without that component", c + R"("spy": {"ref": "Plain"}}]})", field + "'spy': the object 'Plain' has no HookSpy"},
      {"unknown asset", c + R"("asset": "Nothing"}]})", field + "'asset': no asset named 'Nothing' in " + content},
      {"asset of another type", c + R"("asset": "Other"}]})",
       field + "'asset': the asset 'Other' is a SampleOtherAsset, not a SampleAsset"},
      {"unknown template reference", c + R"("obj": {"template": "Nope"}}]})",
       field + "'obj': no template named 'Nope' in " + content + "/templates"},
      {"property of the wrong type", c + R"("enabled": "yes"}]})", field + "'enabled': expected a bool, found string"},
      {"read-only property", c + R"("Secret": 3}]})", field + "'Secret': the field cannot be set from a file"},
      {"missing template", R"({"instance": "NoSuch"})",
       "level.json: object 'NoSuch', field 'instance': no template named 'NoSuch' in " + content + "/templates"},
      {"misspelt object key", R"({"name": "A", "posiiton": [1, 2, 3]})", "level.json: object 'A', field 'posiiton': no such field"},
      {"name of the wrong type", R"({"name": 5})", "level.json: object 'Object', field 'name': expected a string, found number"},
      {"id of the wrong type", R"({"name": "A", "id": 3})", "level.json: object 'A', field 'id': expected a string, found number"},
      {"position of the wrong type", R"({"name": "A", "position": "up"})",
       "level.json: object 'A', field 'position': expected an array of numbers, found string"},
      {"active of the wrong type", R"({"name": "A", "active": 1})",
       "level.json: object 'A', field 'active': expected true or false, found number"},
      {"unknown layer", R"({"name": "A", "layer": "Nowhere"})",
       "level.json: object 'A', field 'layer': \"Nowhere\" is not a layer name or number 0..31"},
      {"components not a list", R"({"name": "A", "components": {}})",
       "level.json: object 'A', field 'components': expected an array, found object"},
      {"component without a type", R"({"name": "A", "components": [{"i32": 1}]})",
       "level.json: object 'A': component 0 has no \"type\""},
      {"children not a list", R"({"name": "A", "children": 3})",
       "level.json: object 'A', field 'children': expected an array, found number"},
      {"an object that is no object", "5", "level.json: an object must be a JSON object, found number"},
      {"include outside the content", R"({"include": "../etc/passwd"})",
       "level.json: include: the include '../etc/passwd' climbs out with \"..\"; it must stay inside the content folder"},
  };
  for (const BadCase& bad : cases) {
    SCOPED_TRACE(bad.what);
    eng::LogCapture log;
    // Target and Plain are there for the cases to refer to: Target has a HookSpy, so a reference
    // to it fails on the component kind, while Plain has no component at all. Good comes after the
    // faulty object, so it is found only if loading went on past the fault.
    eng::Scene* s = load(R"({"objects": [{"name": "Target", "id": "t", "components": [{"type": "HookSpy"}]}, {"name": "Plain"}, )" +
                         bad.object + R"(, {"name": "Good", "components": [{"type": "SampleEverything", "i32": 42}]}]})");
    ASSERT_NE(s, nullptr);
    EXPECT_THAT(log.texts(eng::LogLevel::Warning), ElementsAre(bad.message));
    eng::SceneObject* good = named(s, "Good");
    ASSERT_NE(good, nullptr) << "the rest of the file still loads";
    EXPECT_EQ(good->get<Everything>()->i32, 42);
    // The unload is asynchronous, so a frame is run before the next case loads a scene with the
    // same names.
    world_->unloadSceneAsync(s);
    frames(1);
  }
}

TEST_F(SceneLoaderTest, BadWholeFilesAreRefusedWithOneMessage) {
  std::string deep = R"({"name": "Deep"})";
  // Each pass wraps the text in one more parent. MaxDepth + 5 passes around the innermost object
  // give MaxDepth + 6 levels, clearly past the limit.
  for (int i = 0; i < eng::SceneLoader::MaxDepth + 5; ++i) deep = R"({"name": "Deep", "children": [)" + deep + "]}";
  // These messages are matched as substrings, because some go on with text that is not fixed here:
  // the JSON parser's own explanation, or the path of the content folder.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"objects": [)", "level.json: cannot load the scene: not JSON: "},
      {"[1, 2]", "level.json: cannot load the scene: a scene file is a JSON object with \"objects\", found array"},
      {R"({"objects": 5})", "level.json: cannot load the scene: \"objects\" must be an array of objects"},
      {R"({"objects": [], "extra": 1})", "level.json: field 'extra': no such field"},
      {R"({"objects": [], "render": {"fog": 1}})", "level.json: render settings, field 'fog': no such field"},
      {R"({"objects": [], "render": {"ambient": "blue"}})",
       "level.json: render settings, field 'ambient': \"blue\" is not a colour (#RRGGBB or #RRGGBBAA)"},
      {R"({"objects": [], "render": {"sky": "Nothing"}})", "level.json: render settings, field 'sky': no asset named 'Nothing' in "},
      {R"({"objects": [)" + deep + "]}", "level.json: object 'Deep': objects nested deeper than 200 levels are refused"},
  };
  for (auto& [text, message] : cases) {
    // The trace is cut to 60 characters because the nested case is thousands of characters long.
    SCOPED_TRACE(text.substr(0, 60));
    eng::LogCapture log;
    load(text);
    auto lines = log.texts(eng::LogLevel::Warning);
    // The count is asserted before lines[0] is read, which would be out of bounds if nothing had
    // been logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr(message));
  }
}

TEST_F(SceneLoaderTest, AFileAlreadyBeingIncludedIsRefusedWithItsChainBeforeAnyObjectIsMade) {
  namespace fs = std::filesystem;
  // Four shapes of include: a file that names itself, two files that name each other, a file that
  // comes back to itself through a symbolic link, and one file included twice side by side. The
  // last is no cycle and must load both times.
  content_.write("scenes/Self.json", R"({"objects": [{"name": "SelfPart"}, {"include": "scenes/Self.json"}]})");
  content_.write("scenes/A.json", R"({"objects": [{"name": "APart"}, {"include": "scenes/B.json"}]})");
  content_.write("scenes/B.json", R"({"objects": [{"name": "BPart", "components": [{"type": "HookSpy", "label": "b"}]},
                                                  {"include": "scenes/A.json"}]})");
  content_.write("scenes/Loop.json", R"({"objects": [{"name": "LoopPart"}, {"include": "scenes/parts/Alias.json"}]})");
  // The folder must exist before the link can be made in it, and the leaf file that shares it is
  // written only later.
  fs::create_directories(content_.root() / "scenes/parts");
  fs::create_symlink(content_.root() / "scenes/Loop.json", content_.root() / "scenes/parts/Alias.json");
  content_.write("scenes/Twice.json",
                 R"({"objects": [{"include": "scenes/parts/Leaf.json"}, {"include": "scenes/parts/Leaf.json"}]})");
  content_.write("scenes/parts/Leaf.json", R"({"objects": [{"name": "LeafPart"}]})");
  // The scenes are loaded by their position in this list, so the buildIndex values below depend on
  // its order.
  world_->setBuildList({"scenes/Self.json", "scenes/A.json", "scenes/Loop.json", "scenes/Twice.json"});
  struct Case {
    int buildIndex;
    std::vector<std::string> objects;  // every object of the scene, by name
    std::vector<std::string> messages;
  };
  // The message is reported under the file that holds the refused include, and the chain runs from
  // the loaded scene to the repeated file. For index 1 that is A, B, A: the object of B is kept,
  // and the second visit to A adds nothing.
  const std::vector<Case> cases = {
      {0,
       {"SelfPart"},
       {"scenes/Self.json: include: cannot include 'scenes/Self.json': it is already being included "
        "(scenes/Self.json -> scenes/Self.json)"}},
      {1,
       {"APart", "BPart"},
       {"scenes/B.json: include: cannot include 'scenes/A.json': it is already being included "
        "(scenes/A.json -> scenes/B.json -> scenes/A.json)"}},
      {2,
       {"LoopPart"},
       {"scenes/Loop.json: include: cannot include 'scenes/parts/Alias.json': it is the file 'scenes/Loop.json', "
        "already being included (scenes/Loop.json -> scenes/parts/Alias.json)"}},
      {3, {"LeafPart", "LeafPart"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(world_->buildList()[static_cast<size_t>(c.buildIndex)]);
    eng::LogCapture log;
    eng::Scene* s = world_->loadScene(c.buildIndex);
    ASSERT_NE(s, nullptr);
    std::vector<std::string> names;
    for (auto* o : s->allObjects()) names.push_back(o->name());
    // The names are compared in any order but with their count, so a second APart or a missing
    // LeafPart fails.
    EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(c.objects));
    EXPECT_THAT(log.texts(eng::LogLevel::Warning), ::testing::ElementsAreArray(c.messages));
    world_->unloadSceneAsync(s);
    frames(1);
  }
  // The spy's record covers all four scenes, and only B.json holds a spy. A second pass through B
  // would repeat these lines; the single frame after the unload request accounts for the rest of
  // its life.
  EXPECT_THAT(HookSpy::take(), ElementsAre("b created", "b enabled", "b before-first-frame", "b physics", "b frame", "b after-frame",
                                           "b disabled", "b destroyed"))
      << "one controller, made once";
}

TEST_F(SceneLoaderTest, AnIncludeThatLinksOutOfTheContentFolderIsRefused) {
  namespace fs = std::filesystem;
  fs::path outside = dataDir() / "outside.json";
  // The file really exists and holds a valid scene, so the refusal is about where it lies and not
  // about a failed read.
  ASSERT_TRUE(eng::Files::writeTextAtomic(outside, R"({"objects": [{"name": "Outsider"}]})"));
  fs::create_directories(content_.root() / "scenes");
  fs::create_symlink(outside, content_.root() / "scenes/Out.json");
  eng::LogCapture log;
  // Two ways out are tried: a relative path that looks harmless until its link is followed, and an
  // absolute path, refused as written.
  eng::Scene* s = load(R"({"objects": [{"name": "Inside"}, {"include": "scenes/Out.json"}, {"include": "/etc/hostname"}]})");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->rootCount(), 1u);
  EXPECT_EQ(s->root(0)->name(), "Inside");
  // The first message quotes the resolved target of the link, so the expected path is resolved
  // too; the data folder may itself be reached through links.
  EXPECT_THAT(
      log.texts(eng::LogLevel::Warning),
      ElementsAre("level.json: include: the include 'scenes/Out.json' leads outside the content folder (to " +
                      fs::weakly_canonical(outside).string() + ")",
                  "level.json: include: the include '/etc/hostname' is an absolute path; it must stay inside the content folder"));
}

}  // namespace
