#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/flow/SceneWrapper.h"

namespace eng {
class Scene;
class Sprite;
}

/// Keeps the level list, maps a level number to its scene (repeating the cycling part once the
/// list is passed), and swaps the level scene beside the boot scene.
class HyperLoader : public Singleton<HyperLoader> {
 public:
  ENG_REFLECTED();

  std::vector<SceneWrapper> Levels;
  /// One icon per world number.
  std::vector<std::shared_ptr<eng::Sprite>> WorldIcons;
  /// Build index loaded instead of the computed one while LoadDevLevel is set.
  int32_t DevLevel = 0;
  bool LoadDevLevel = false;
  bool AutoSaveOnUnload = true;
  bool InProcess = false;
  float ExtraDelay = 0;

  /// The entry of the level scene loaded last; null before the first load.
  const SceneWrapper* CurrentLevel() const { return currentLevel_ ? &*currentLevel_ : nullptr; }
  /// The scene loaded last.
  eng::Scene* loadedLevelScene() const { return loadedLevelScene_; }
  int32_t loadedLevel() const { return loadedLevel_; }
  static constexpr const char* bootScenePrefix = "Boot";

  /// True once a load found no level it could load; the game cannot go on.
  bool levelListFailed() const { return levelListFailed_; }
  /// Raised when a load ends without any level it could load (after the message is logged).
  eng::Event<> LevelListFailedEvent;

  /// Loads the level with number `level`, then calls callback (may be empty). A level that cannot
  /// load is reported and the next ones are tried; loadedLevel() then names the level that loaded.
  void LoadLevel(int32_t level, std::function<void()> callback);
  void LoadLevelByIndex(int32_t index);
  void Restart();
  eng::Routine LoadLevelCo(int32_t level, std::function<void()> callback);
  eng::Routine LoadLevelByIx(int32_t buildIndex);
  eng::Routine LoadBonusLevel(int32_t world);
  /// Starts unloading every loaded scene except the boot scene.
  void UnloadActiveLevels();
  /// The list entry for a level number; nothing when the list is empty or the number maps outside it.
  std::optional<SceneWrapper> findSceneByLevelIx(int32_t levelIx) const;
  /// The cycling world number that follows currentWorldIx, wrapping around.
  int32_t findNextWorldIx(int32_t currentWorldIx) const;
  void saveLevelList() const;
  void loadLevelList();
  /// Where the list file lives: the content folder followed by "/Resources/levels.json".
  static std::string levelListPath();

 private:
  void failWholeList(const std::string& why);

  std::optional<SceneWrapper> currentLevel_;
  bool levelListFailed_ = false;
  eng::Scene* loadedLevelScene_ = nullptr;
  int32_t loadedLevel_ = 0;
  bool _firstRun = true;
};
