#pragma once
#include <filesystem>

class HyperModel;

/// Saving and loading of model assets, one JSON file per asset in the persistent data folder.
class SaveMeEx {
 public:
  /// The persistent data folder joined with the asset name followed by ".save".
  static std::filesystem::path GetSavePath(const HyperModel& model);
  /// Hands the model's save text (SaveFileWriter) to the shared FileWriter, which replaces the file
  /// so that a crash leaves the old file or the new one. False when the text was not saved: a
  /// foreground write failed (logged by the writer, the old file stays), or the file could not be
  /// read at load and is held back from saves.
  static bool SaveMe(const HyperModel& model);
  /// Resets the model, then applies its file when there is one: each key that names a saved member
  /// of the model sets it; a key naming one of its other fields is logged and ignored. A value the field cannot hold is logged and the field keeps its reset
  /// value; the file as it was is then copied to the first free ".bad" name and saved over with
  /// what did read. A file that is damaged (not text, not a JSON object) is logged and moved aside to the
  /// first free name of ".bad", ".bad.1", ...; a file that exists but cannot be opened (no read
  /// permission) is logged with the reason, left in place, and held back from every save of this
  /// run. The model keeps all its reset values in both cases.
  static void LoadMe(HyperModel& model);
};
