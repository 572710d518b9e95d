#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/util/SaveDataBase.h"

/// The legacy save: one record in one binary file (saveName + ".save" in the persistent data
/// folder), read once and cached. The game's state lives in the model save files instead.
class SaveManager : public Singleton<SaveManager> {
 public:
  ENG_REFLECTED();

  /// File name without extension.
  std::string saveName = "game";
  /// Kept for the scenes that set it; it does nothing.
  bool ClearOnStart = false;

  /// Keeps the singleton's object across scene loads.
  void onCreated() override;

  /// Hands the record to the shared FileWriter to replace the file; the cache is not touched.
  /// False (logged by the writer) when a foreground write failed; the old file stays then.
  bool SaveGame(const SaveDataBase& data);
  /// The cached record, loaded on first use; null when the cached record is of another type.
  template <class T>
  T* Get() {
    if (!_saveData) _saveData = LoadGame<T>();
    return dynamic_cast<T*>(_saveData.get());
  }
  /// Empties the cache and deletes the file.
  void ClearSaves();

 private:
  std::filesystem::path GetSavePath() const;
  /// The record in the file, or a new T (with startDate set when the file was damaged, which is
  /// then moved aside to the first free ".bad" name); lastLaunchDate is now in every case.
  /// Nothing is written back.
  template <class T>
  std::unique_ptr<SaveDataBase> LoadGame() {
    auto record = std::make_unique<T>();
    if (!readFile(record.get(), T::staticType())) {
      // A half-read record may hold some fields of the file: start from a clean one.
      record = std::make_unique<T>();
      record->startDate = now();
    }
    record->lastLaunchDate = now();
    return record;
  }
  /// Fills the record from the file; false (logged, the file moved aside) when the file exists
  /// but cannot be used.
  bool readFile(void* record, const eng::TypeInfo& type) const;
  /// The local date and time as ticks in decimal.
  static std::string now();

  std::unique_ptr<SaveDataBase> _saveData;
};
