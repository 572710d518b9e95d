#include "app/watch/LevelWatcher.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/flow/GameModel.h"
#include "game/flow/HyperLoader.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Prefix = "watch: ";
/// At most this many problems go over the screen; the log has them all.
constexpr size_t ShownProblems = 6;

/// Template files by name, found where the asset store finds them: anywhere below templates/.
std::unordered_map<std::string, fs::path> templateFiles() {
  std::unordered_map<std::string, fs::path> out;
  std::error_code ec;
  const fs::path root = eng::Files::contentFolder() / "templates";
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") out.emplace(it->path().stem().string(), it->path());
  return out;
}

bool canReload(GameState state) { return state == GameState::Game || state == GameState::StartMenu; }

std::string lines(const std::vector<std::string>& problems) {
  std::string out;
  for (size_t i = 0; i < problems.size() && i < ShownProblems; ++i) out += "\n" + problems[i];
  if (problems.size() > ShownProblems) out += "\n(" + std::to_string(problems.size() - ShownProblems) + " more in the log)";
  return out;
}

}  // namespace

struct LevelWatcher::LoadErrors {
  std::mutex mutex;
  bool capturing = false;
  std::vector<std::string> lines;

  void start() {
    std::lock_guard lock(mutex);
    capturing = true;
    lines.clear();
  }
  std::vector<std::string> stop() {
    std::lock_guard lock(mutex);
    capturing = false;
    return std::move(lines);
  }
  bool running() {
    std::lock_guard lock(mutex);
    return capturing;
  }
};

LevelWatcher::LevelWatcher(eng::World& world) : world_(world), loadErrors_(std::make_shared<LoadErrors>()) {
  logSink_ = eng::Log::addSink([errors = loadErrors_](eng::LogLevel level, std::string_view text) {
    if (level != eng::LogLevel::Error || text.starts_with(Prefix)) return;
    std::lock_guard lock(errors->mutex);
    if (errors->capturing) errors->lines.emplace_back(text);
  });
}

LevelWatcher::~LevelWatcher() {
  eng::Log::removeSink(logSink_);
  for (const auto& [file, text] : held_) eng::Files::releaseContent(file);
}

std::vector<fs::path> LevelWatcher::watchedFiles() const {
  std::vector<fs::path> out;
  for (const auto& [file, w] : files_) out.push_back(file);
  return out;
}

std::string LevelWatcher::shown(const fs::path& file) {
  // The content folder as given (--content content) or as resolved, whichever the path was made from.
  std::error_code ec;
  const fs::path folder = eng::Files::contentFolder();
  for (const fs::path& root : {folder, fs::weakly_canonical(fs::absolute(folder, ec), ec)}) {
    fs::path relative = file.lexically_relative(root);
    if (!relative.empty() && !relative.native().starts_with("..")) return relative.generic_string();
  }
  return file.string();
}

LevelWatcher::Stamp LevelWatcher::stampOf(const fs::path& file) {
  Stamp s;
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (ec || !fs::is_regular_file(status)) return s;
  s.exists = true;
  s.time = fs::last_write_time(file, ec);
  s.size = fs::file_size(file, ec);
  return s;
}

std::vector<std::string> LevelWatcher::meet(eng::Scene* scene) {
  scene_ = scene;
  scenePath_ = scene->path();
  files_.clear();
  templates_.clear();
  pending_ = false;
  // What the level was loaded with is its baseline: only later edits are judged, and files still
  // bad from an edit that was refused (a template this level shares) stay in the way.
  std::vector<std::string> stillBad = look(true);
  releaseHoldsOutside();
  return stillBad;
}

void LevelWatcher::hold(const fs::path& file, std::string text) {
  auto [it, fresh] = held_.try_emplace(file);
  if (!fresh && it->second == text) return;
  it->second = std::move(text);
  eng::Files::holdContent(file, it->second);
}

void LevelWatcher::releaseHoldsOutside() {
  // A level no longer in play loads from its files as they are, like any level not being edited.
  for (auto it = held_.begin(); it != held_.end();) {
    if (files_.count(it->first)) {
      ++it;
      continue;
    }
    eng::Files::releaseContent(it->first);
    it = held_.erase(it);
  }
}

bool LevelWatcher::changed() const {
  for (const auto& [file, w] : files_)
    if (stampOf(file) != w.stamp) return true;
  return false;
}

std::vector<std::string> LevelWatcher::look(bool baseline) {
  std::vector<std::string> problems;
  const auto templates = templateFiles();
  auto templateExists = [&templates](const std::string& name) { return templates.count(name) > 0; };
  struct Next {
    fs::path file;
    SceneFileCheck::Kind kind;
  };
  std::vector<Next> queue;
  if (auto scene = eng::Files::contentPath(scenePath_, nullptr)) queue.push_back({*scene, SceneFileCheck::Kind::Scene});
  std::set<fs::path> seen;
  while (!queue.empty()) {
    Next next = queue.back();
    queue.pop_back();
    if (!seen.insert(next.file).second) continue;
    Stamp stamp = stampOf(next.file);
    auto known = files_.find(next.file);
    SceneFileReport report = SceneFileCheck::read(next.file, next.kind, shown(next.file), templateExists);
    const bool clean = report.problems.empty();
    auto held = held_.find(next.file);
    // The level was loaded from the held text, so a file that differs from it was edited while the
    // level loaded: a bad edit is judged now, a clean one gets an unknown stamp so that the next
    // look loads it.
    const bool newerThanLoaded = baseline && held != held_.end() && held->second != report.text;
    const bool edited = bad_.count(next.file) > 0 || (newerThanLoaded && !clean) ||
                        (!baseline && (known == files_.end() || known->second.stamp != stamp));
    files_[next.file] = {next.kind, newerThanLoaded && clean ? Stamp{} : stamp};
    if (edited) {
      if (clean) bad_.erase(next.file);
      else bad_.insert(next.file);
      problems.insert(problems.end(), report.problems.begin(), report.problems.end());
    }
    if (clean && !newerThanLoaded) hold(next.file, report.text);
    for (const std::string& include : report.includes)
      if (auto path = eng::Files::contentPath(include, nullptr)) queue.push_back({*path, SceneFileCheck::Kind::Include});
    for (const std::string& name : report.templates) {
      templates_.insert(name);
      if (auto it = templates.find(name); it != templates.end()) queue.push_back({it->second, SceneFileCheck::Kind::Template});
    }
  }
  return problems;
}

void LevelWatcher::reload() {
  auto* controller = world_.find<GameController>();
  if (!controller || !controller->GameModel()) return;
  pending_ = false;
  resumePlay_ = controller->GameModel()->State == GameState::Game;
  ++reloads_;
  reloading_ = true;
  loadErrors_->start();
  eng::Log::info(Prefix + scenePath_ + " or a file it uses changed; the level starts again");
  controller->LoadGame();
}

void LevelWatcher::show(const std::string& message) {
  problem_ = message;
  if (!label_ && !message.empty()) {
    // A canvas of its own, over every screen and kept across level loads; it takes no taps, so
    // the game stays playable under the message.
    eng::SceneObject* root = world_.createObject("LevelWatchMessage");
    world_.keepAcrossLoads(root);
    root->add<eng::Canvas>()->sortOrder = 1000;
    eng::SceneObject* panel = world_.createObject("Panel", root);
    auto* rect = panel->add<eng::RectTransform>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -40};
    rect->sizeDelta = {-40, 520};
    auto* backing = panel->add<eng::Image>();
    backing->color = {0.08f, 0.05f, 0.06f, 0.85f};
    backing->raycastTarget = false;
    eng::SceneObject* textObject = world_.createObject("Message", panel);
    auto* textRect = textObject->add<eng::RectTransform>();
    textRect->anchorMin = {0, 0};
    textRect->anchorMax = {1, 1};
    textRect->sizeDelta = {-48, -40};
    auto* text = textObject->add<eng::Text>();
    text->fontSize = 30;
    text->color = {1, 0.55f, 0.5f, 1};
    text->alignment = eng::TextAlignment::TopLeft;
    text->raycastTarget = false;
    overlay_ = root;
    label_ = text;
  }
  if (eng::Text* text = label_.get()) {
    text->text = message;
    // The panel grows with the message, so a short one leaves the HUD under it readable: about
    // sixty characters fit a line of the canvas's width.
    size_t rows = 0;
    for (size_t begin = 0; begin <= message.size();) {
      size_t end = std::min(message.find('\n', begin), message.size());
      rows += std::max<size_t>(1, (end - begin + 59) / 60);
      begin = end + 1;
    }
    if (auto* rect = text->object().parent()->get<eng::RectTransform>()) rect->sizeDelta.y = 40 + float(rows) * text->fontSize * 1.3f;
  }
  if (eng::SceneObject* overlay = overlay_.get()) overlay->setActive(!message.empty());
}

void LevelWatcher::afterFrame(double realSeconds) {
  sinceLook_ += realSeconds;
  auto* controller = world_.find<GameController>();
  auto* loader = world_.find<HyperLoader>();
  if (!controller || !controller->GameModel() || !loader) return;
  const GameState state = controller->GameModel()->State;
  if (state == GameState::Loading || loader->InProcess) {
    // Whatever started the load (a retry, the next level, a reload), the author hears what the
    // loaders refused in it.
    if (!loading_ && !loadErrors_->running()) loadErrors_->start();
    loading_ = true;
    return;
  }
  eng::Scene* scene = loader->loadedLevelScene();
  if (!scene) return;
  if (loading_ || scene != scene_) {
    loading_ = false;
    const bool wasReload = std::exchange(reloading_, false);
    const std::vector<std::string> refused = loadErrors_->stop();
    const std::vector<std::string> stillBad = meet(scene);
    // Field values are judged by the loader itself; what it refused is said over the screen too,
    // and so are the files still refused (the level stands on their last good text). A message
    // about an earlier level goes with it.
    std::string message;
    for (const std::string& p : stillBad) eng::Log::error(Prefix + p);
    if (!stillBad.empty()) message = "Level not reloaded:" + lines(stillBad);
    if (!refused.empty())
      message += std::string(message.empty() ? "" : "\n") +
                 (wasReload ? "The level reloaded with problems:" : "The level loaded with problems:") + lines(refused);
    show(message);
  }
  if (resumePlay_ && state == GameState::StartMenu) {
    resumePlay_ = false;
    controller->BeginGame();
    return;
  }
  if (pending_ && canReload(state)) {
    reload();
    return;
  }
  if (sinceLook_ < LookInterval) return;
  sinceLook_ = 0;
  if (!changed()) return;
  std::vector<std::string> problems = look(false);
  if (!problems.empty()) {
    for (const std::string& p : problems) eng::Log::error(Prefix + p);
    eng::Log::error(Prefix + scenePath_ + " is not reloaded; the level in play keeps running");
    show("Level not reloaded:" + lines(problems));
    return;
  }
  show("");
  // Every template of the level is read again: a template keeps copies of the ones it uses, so a
  // changed template deep down changes those that hold it as well.
  for (const std::string& name : templates_) world_.assets().forgetTemplate(name);
  if (canReload(state)) reload();
  else pending_ = true;
}
