#pragma once
#include <filesystem>

class HyperModel;

/// Saving and loading of model assets, one JSON file per asset in the persistent data folder.
class SaveMeEx {
 public:
  /// The persistent data folder joined with the asset name followed by ".save".
  static std::filesystem::path GetSavePath(const HyperModel& model);
  /// Replaces the model's file with its save text (SaveFileWriter) so that a crash leaves the old
  /// file or the new one. A failed write is logged and leaves the old file; false then.
  static bool SaveMe(const HyperModel& model);
  /// Resets the model, then applies its file when there is one: each key that names a data field
  /// of the model sets it. A value the field cannot hold is logged and the field keeps its reset
  /// value; a file that cannot be read or is not a JSON object is logged and moved aside (".bad"
  /// appended), and the model keeps all its reset values.
  static void LoadMe(HyperModel& model);
};
