#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/watch/SceneFileCheck.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
class SceneObject;
class Text;
class World;
}  // namespace eng

/// Live level editing (--watch): watches the scene file of the level in play, the files it
/// includes and every template it uses, however deep. When one of them changes on disk the level
/// loads again and the group starts over at the level's start; the game around it (coins, the
/// level number, the save, the screens) stays. An edit that would not load cleanly (a file that is
/// not JSON, a key, component type, field or template that does not exist) is reported in the log
/// and over the screen, and the level in play keeps running until the files are put right. Until
/// then every load of the level (a retry, a reload put off under an end screen) is given the last
/// text of each file that read clean, so a broken file never sends the author on to another level.
class LevelWatcher {
 public:
  explicit LevelWatcher(eng::World& world);
  ~LevelWatcher();
  LevelWatcher(const LevelWatcher&) = delete;
  LevelWatcher& operator=(const LevelWatcher&) = delete;

  /// Call once a frame, after the world's frame, with that frame's real seconds.
  void afterFrame(double realSeconds);
  /// The message over the screen; empty while there is none.
  const std::string& problem() const { return problem_; }
  /// The files watched for the level in play.
  std::vector<std::filesystem::path> watchedFiles() const;
  /// Reloads started so far.
  int reloads() const { return reloads_; }

  /// Seconds of real time between two looks at the files' stamps.
  static constexpr double LookInterval = 0.25;

 private:
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Watched {
    SceneFileCheck::Kind kind = SceneFileCheck::Kind::Scene;
    Stamp stamp;
  };
  static Stamp stampOf(const std::filesystem::path& file);
  /// Starts watching a newly loaded level. Returns the problems of its files that are still bad
  /// from an edit refused earlier (the level loaded their last good text).
  std::vector<std::string> meet(eng::Scene* scene);
  /// Whether a watched file's stamp moved since the last look.
  bool changed() const;
  /// Reads every file of the level from its scene on, takes their stamps and watches what they
  /// bring in. Returns the problems that stand in the way of a reload: those of files still bad
  /// from an earlier look and, unless this is a new level's first look, of files changed since.
  std::vector<std::string> look(bool baseline);
  void hold(const std::filesystem::path& file, std::string text);
  void releaseHoldsOutside();
  void reload();
  void show(const std::string& message);
  /// How messages name a file: below the content folder where it is.
  static std::string shown(const std::filesystem::path& file);

  eng::World& world_;
  eng::Scene* scene_ = nullptr;
  std::string scenePath_;
  std::map<std::filesystem::path, Watched> files_;
  std::set<std::filesystem::path> bad_;
  std::set<std::string> templates_;
  /// The last text of each watched file that read clean, which loads are given (Files::holdContent).
  std::map<std::filesystem::path, std::string> held_;
  double sinceLook_ = 0;
  /// A level load was seen under way; the next level that stands is met anew.
  bool loading_ = false;
  /// A good edit came while neither the level nor its start menu was up (an end screen, the
  /// shop): the level reloads once one of them is back, unless another level has loaded meanwhile.
  bool pending_ = false;
  /// The group was in play when its reload started, so it goes straight back into play.
  bool resumePlay_ = false;
  /// The load under way is the watcher's own reload.
  bool reloading_ = false;
  int reloads_ = 0;
  /// Errors the loaders log while a level loads, shown over the screen once it stands. Shared with
  /// the log's sink, which any thread may call, also just after the watcher is gone.
  struct LoadErrors;
  std::shared_ptr<LoadErrors> loadErrors_;
  int logSink_ = -1;
  std::string problem_;
  eng::Ref<eng::SceneObject> overlay_;
  eng::Ref<eng::Text> label_;
};
