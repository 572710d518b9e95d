#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

/// Base of every persistent model asset: an identity and a reset. The members marked with
/// SaveMeAttribute form its save file, named after the asset (SaveMeEx).
class HyperModel : public eng::Asset {
 public:
  ENG_REFLECTED();

  /// Identity given at edit time (a GUID in its 36-character form); shop items key on it. Never saved.
  std::string Id;

  /// Puts the state back to its defaults; loading calls it before reading the save file.
  virtual void Reset() {}
  /// Called once a save file's values are in: brings back into range what the game cannot play
  /// with and says what it changed, one line per value.
  virtual std::vector<std::string> RepairLoaded() { return {}; }

  // Authoring operations (buttons of the content tools).
  /// Gives the model a new random Id.
  void GenerateIdButton();
  void ResetButton() { Reset(); }
  /// Logs where it goes, then saves.
  void SaveToFile();
  /// Logs where it comes from, then loads.
  void LoadFromFile();

  /// A new random GUID: 32 lowercase hexadecimal digits in groups 8-4-4-4-12.
  static std::string NewGuid();

 protected:
  /// For RepairLoaded: brings a loaded value into lo..hi and, when it moved, adds the line that
  /// says so ("\"Name\" is -3, below 0; read as 0").
  static void keepLoadedWithin(const char* name, int32_t& value, int32_t lo, int32_t hi, std::vector<std::string>& changed);
};
