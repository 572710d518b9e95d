/*
 * Writes small content files into a temporary folder and asks the world's asset store for them by
 * name, checking what is found, shared, reported and forgotten. Assets come back as shared
 * pointers and templates as plain pointers to a root object, and asking again for a loaded one
 * gives the same object. Failures are remembered too, so a bad file is reported once, while asking
 * for the wrong type is reported each time. The tests put each new file in place before their
 * first lookup, and capture the log where the wording or number of reports matters.
 */
#include "engine/core/Assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "ReflectedSamples.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"

namespace {

using samples::SampleAsset;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The content folder is a member, so it exists before SetUp runs and is still there during
// TearDown, when the base fixture cleans up.
class AssetsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    samples::registerSamples();
    // Comes after the base SetUp, which provides the world, and after the sample types are
    // registered. The tests write their files later still and expect them to be found.
    world_->assets().rescan();
  }
  eng::Assets& assets() { return world_->assets(); }
  // Builds a path the way the store's messages print it, with the content root in front.
  std::string file(const std::string& rel) const { return (content_.root() / rel).string(); }
  test::TempContent content_;
};

TEST_F(AssetsTest, JsonAssetsLoadOnceAndAreShared) {
  content_.write("assets/models/Gem.json", R"({"type": "SampleAsset", "power": 3, "next": "Stone"})");
  content_.write("assets/Stone.json", R"({"type": "SampleAsset", "power": 1})");
  // Loading Gem also loads Stone, which its "next" field names. The lookup of Stone below must
  // therefore return the very pointer Gem already holds, not a second copy.
  auto gem = assets().get<SampleAsset>("Gem");
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->assetName(), "Gem");
  EXPECT_EQ(gem->power, 3);
  EXPECT_EQ(gem->loadedCalls, 1);
  EXPECT_EQ(gem->next, assets().get<SampleAsset>("Stone")) << "a named asset is the shared one";
  EXPECT_EQ(assets().get<SampleAsset>("Gem"), gem);
  EXPECT_EQ(gem->loadedCalls, 1);
  // Names are the file names without folder or extension, so Gem is listed plainly although it
  // lies in assets/models.
  EXPECT_THAT(assets().assetNames(), ElementsAre("Gem", "Stone"));

  // An asset made in code needs no file: put stores this same object and gives it its name.
  auto made = std::make_shared<SampleAsset>();
  assets().put("Made", made);
  EXPECT_EQ(assets().get<SampleAsset>("Made"), made);
  EXPECT_EQ(made->assetName(), "Made");
}

TEST_F(AssetsTest, BadAssetFilesAreReportedOnceWithTheirFile) {
  content_.write("assets/Broken.json", R"({"type": "SampleAsset", "power": )");
  content_.write("assets/Untyped.json", R"({"power": 2})");
  content_.write("assets/Alien.json", R"({"type": "NoSuchType"})");
  content_.write("assets/Odd.json", R"({"type": "SampleAsset", "power": "high", "bogus": 1, "next": "Nowhere"})");
  content_.write("assets/Ping.json", R"({"type": "SampleAsset", "next": "Pong"})");
  content_.write("assets/Pong.json", R"({"type": "SampleAsset", "next": "Ping"})");
  struct Case {
    const char* name;
    // Faults of the whole file (not JSON, no type, unknown type) give null. Faults in single
    // fields are reported, but the asset still loads.
    bool loads;
    std::vector<std::string> messages;
  };
  // The messages of a case stand in the order they are logged, which for Odd is the order of the
  // fields in its file: power, bogus, next.
  const std::vector<Case> cases = {
      {"Missing", false, {"no asset named 'Missing' in " + content_.root().string()}},
      {"Broken", false, {file("assets/Broken.json") + ": the asset is not JSON: "}},
      {"Untyped", false, {file("assets/Untyped.json") + ": the asset has no \"type\""}},
      {"Alien", false, {file("assets/Alien.json") + ": unknown asset type 'NoSuchType'"}},
      {"Odd",
       true,
       {file("assets/Odd.json") + ": asset 'Odd', field 'power': expected an integer, found string",
        file("assets/Odd.json") + ": asset 'Odd', field 'bogus': no such field",
        file("assets/Odd.json") + ": asset 'Odd', field 'next': no asset named 'Nowhere' in " + content_.root().string()}},
      {"Ping",
       true,
       {file("assets/Pong.json") + ": asset 'Pong', field 'next': the asset 'Ping' refers to itself through other assets"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    auto a = assets().get<SampleAsset>(c.name);
    EXPECT_EQ(a != nullptr, c.loads);
    auto lines = log.texts(eng::LogLevel::Warning);
    // Must stop the case on a mismatch, because the loop below uses the index of a logged line to
    // read the expected messages.
    ASSERT_EQ(lines.size(), c.messages.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_THAT(lines[i], HasSubstr(c.messages[i]));
    log.clear();
    // The second request must add no line, whether the first one loaded the asset or failed.
    assets().get<SampleAsset>(c.name);
    EXPECT_THAT(log.texts(), IsEmpty()) << "reported once";
  }
  auto odd = assets().get<SampleAsset>("Odd");
  EXPECT_EQ(odd->power, 0) << "a bad field keeps its default";
}

TEST_F(AssetsTest, AskingForTheWrongTypeFailsEveryTime) {
  content_.write("assets/Gem.json", R"({"type": "SampleAsset"})");
  eng::LogCapture log;
  // Asked twice on purpose: the file itself is good, so the mistake lies with the caller and each
  // such call is reported. The asset stays usable under its right type, as the last check of this
  // group shows.
  EXPECT_EQ(assets().get<samples::OtherAsset>("Gem"), nullptr);
  EXPECT_EQ(assets().get<samples::OtherAsset>("Gem"), nullptr);
  EXPECT_THAT(log.texts(), ElementsAre("the asset 'Gem' is a SampleAsset, not a SampleOtherAsset",
                                       "the asset 'Gem' is a SampleAsset, not a SampleOtherAsset"));
  EXPECT_NE(assets().get<SampleAsset>("Gem"), nullptr);

  // The quiet form hands the reason to the caller instead.
  log.clear();
  std::string error;
  // With an error string passed in, the reason goes there and the log stays empty; templateRoot
  // below follows the same rule.
  EXPECT_EQ(assets().get("Gem", &samples::OtherAsset::staticType(), &error), nullptr);
  EXPECT_EQ(error, "the asset 'Gem' is a SampleAsset, not a SampleOtherAsset");
  EXPECT_EQ(assets().templateRoot("Nope", &error), nullptr);
  EXPECT_THAT(error, HasSubstr("no template named 'Nope'"));
  EXPECT_THAT(log.texts(), IsEmpty());
}

TEST_F(AssetsTest, RegisteredLoadersReadTheirTypesAndExtensions) {
  content_.write("assets/Special.json", R"({"type": "Special", "power": 9})");
  content_.write("sprites/Star.txt", "shiny");
  std::vector<std::string> calls;
  // A JSON file picks its loader by its "type" value, while other files pick theirs by extension.
  // Neither loader sets a name on what it returns, so the name checked at the end comes from the
  // store.
  assets().registerJsonLoader("Special", [&](const eng::Json& data, const std::string& name, const std::string& f) {
    calls.push_back("json " + name + " " + std::to_string(data.get("power").asInt()));
    return std::make_shared<SampleAsset>();
  });
  assets().registerFileLoader(".txt", [&](const std::filesystem::path& path, const std::string& name) {
    calls.push_back("file " + name + " " + *eng::Files::readText(path));
    return std::make_shared<samples::OtherAsset>();
  });
  EXPECT_NE(assets().get<SampleAsset>("Special"), nullptr);
  EXPECT_NE(assets().get<samples::OtherAsset>("Star"), nullptr);
  // The name with its extension leads to the object already loaded without it. The list of calls
  // below confirms this: the file loader ran once for Star.
  EXPECT_EQ(assets().get<samples::OtherAsset>("Star.txt"), assets().get<samples::OtherAsset>("Star"));
  EXPECT_THAT(calls, ElementsAre("json Special 9", "file Star shiny"));
  EXPECT_EQ(assets().get("Special")->assetName(), "Special");
}

TEST_F(AssetsTest, TheIndexNamesFilesByTheirFolderAndFollowsLinksToFilesOnly) {
  content_.write("assets/deep/er/Gem.json", R"({"type": "SampleAsset", "power": 3})");
  content_.write("scenes/Loose.json", R"({"type": "SampleAsset", "power": 4})");
  content_.write("templates/nested/Spark.json", R"({"name": "Spark"})");
  content_.write("sprites/a.b.txt", "dots");
  content_.write("elsewhere/Linked.txt", "linked");
  namespace fs = std::filesystem;
  // Removes the folder when the test ends, even if an assertion returns early. It stands beside
  // the content root, not in it, so the link made below is the only way from the content to
  // Far.txt.
  struct Outside {
    fs::path dir;
    ~Outside() { fs::remove_all(dir); }
  } outside{content_.root().string() + ".outside"};
  fs::create_directories(outside.dir);
  std::ofstream(outside.dir / "Far.txt") << "far";
  // The linked file is known by the link's name, so the loader is handed "Link" and reads the text
  // "linked" through it.
  fs::create_symlink(content_.root() / "elsewhere/Linked.txt", content_.root() / "sprites/Link.txt");
  fs::create_directory_symlink(outside.dir, content_.root() / "sprites/folder");
  std::vector<std::string> read;
  assets().registerFileLoader(".txt", [&](const fs::path& path, const std::string& name) {
    read.push_back(name + " " + *eng::Files::readText(path));
    return std::make_shared<samples::OtherAsset>();
  });
  EXPECT_THAT(assets().assetNames(), ElementsAre("Gem")) << "JSON outside assets/ is no asset";
  EXPECT_THAT(assets().templateNames(), ElementsAre("Spark"));
  // Only the last extension is cut off: a.b.txt is known as a.b.
  EXPECT_NE(assets().get<samples::OtherAsset>("a.b"), nullptr);
  EXPECT_NE(assets().get<samples::OtherAsset>("Link"), nullptr);
  // This file lies in a folder called elsewhere and is asked for by its full file name. Its loader
  // receives that name with the extension, unlike the files under sprites.
  EXPECT_NE(assets().get<samples::OtherAsset>("Linked.txt"), nullptr);
  std::string error;
  // A null type accepts an asset of whatever type, so this failure can only mean that the name was
  // not found.
  EXPECT_EQ(assets().get("Far", nullptr, &error), nullptr) << "a link to a folder is not walked into";
  EXPECT_THAT(error, HasSubstr("no asset named 'Far'"));
  EXPECT_THAT(read, ElementsAre("a.b dots", "Link linked", "Linked.txt linked"));
}

TEST_F(AssetsTest, TemplatesLoadOnceAndMayNameThemselves) {
  content_.write("templates/Spark.json",
                 R"({"name": "Spark", "components": [{"type": "SampleEverything", "obj": {"template": "Spark"}}]})");
  // Loop contains Knot and Knot contains Loop, so building either in full would never end. Spark
  // is different: it merely refers to itself, and that reference resolves to its own root.
  content_.write("templates/Loop.json", R"({"name": "Loop", "children": [{"instance": "Knot"}]})");
  content_.write("templates/Knot.json", R"({"name": "Knot", "children": [{"instance": "Loop"}]})");
  content_.write("templates/Bad.json", "{");
  eng::SceneObject* spark = assets().templateRoot("Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(assets().templateRoot("Spark"), spark);
  EXPECT_EQ(spark->get<samples::Everything>()->obj.get(), spark);
  EXPECT_EQ(spark->get<samples::Everything>()->i32AtCreation, -1) << "a template's own created hooks never run";
  // The list comes from the files present, so Bad is in it although it cannot be loaded.
  EXPECT_THAT(assets().templateNames(), ElementsAre("Bad", "Knot", "Loop", "Spark"));

  eng::LogCapture log;
  EXPECT_NE(assets().templateRoot("Loop"), nullptr) << "the endless part is cut off, the rest loads";
  EXPECT_THAT(log.texts(), ElementsAre(HasSubstr("the template 'Loop' contains itself")));
  log.clear();
  EXPECT_EQ(assets().templateRoot("Bad"), nullptr);
  EXPECT_EQ(assets().templateRoot("Bad"), nullptr);
  EXPECT_THAT(log.texts(), ElementsAre(HasSubstr("Bad.json: cannot load the template: not JSON")));
}

TEST_F(AssetsTest, AForgottenTemplateIsReadAgainFromItsFile) {
  content_.write("templates/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}]})");
  content_.write("templates/Broken.json", "{");
  eng::SceneObject* before = assets().templateRoot("Crate");
  ASSERT_NE(before, nullptr);
  eng::LogCapture log;
  // Makes the store remember a failure, which the end of the test needs. The capture above keeps
  // the expected report off the console.
  EXPECT_EQ(assets().templateRoot("Broken"), nullptr);

  // The second child is what tells the two versions apart: one child means the old file, two the
  // new one.
  content_.write("templates/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}, {"name": "Straps"}]})");
  content_.write("templates/Broken.json", R"({"name": "Broken"})");
  EXPECT_EQ(assets().templateRoot("Crate"), before) << "a loaded template is kept until it is forgotten";
  assets().forgetTemplate("Crate");
  assets().forgetTemplate("Broken");
  eng::SceneObject* after = assets().templateRoot("Crate");
  ASSERT_NE(after, nullptr);
  // The old root is still alive, so the new one cannot have been given the same address and
  // comparing the pointers is meaningful.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->childCount(), 2u);
  EXPECT_EQ(before->childCount(), 1u) << "the old root lives on for what refers to it";
  EXPECT_NE(assets().templateRoot("Broken"), nullptr) << "a remembered failure is forgotten too";
}

}  // namespace
