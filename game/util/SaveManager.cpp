#include "game/util/SaveManager.h"

#include <system_error>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "game/util/RecordArchive.h"

namespace fs = std::filesystem;

const eng::TypeInfo& SaveManager::staticType() {
  static const eng::TypeInfo& t = eng::describe<SaveManager>("SaveManager")
                                      .base<Singleton<SaveManager>>()
                                      .field<&SaveManager::saveName>()
                                      .field<&SaveManager::ClearOnStart>()
                                      .done();
  return t;
}

void SaveManager::onCreated() { eng::world().keepAcrossLoads(&Instance().object()); }

fs::path SaveManager::GetSavePath() const { return eng::Files::persistentDataFolder() / (saveName + ".save"); }

bool SaveManager::SaveGame(const SaveDataBase& data) {
  fs::path path = GetSavePath();
  // The cast to void* gives the start of the complete object, which the table from data.type()
  // needs.
  return eng::FileWriter::shared().write(path, RecordArchive::Write(dynamic_cast<const void*>(&data), data.type()));
}

std::string SaveManager::now() { return std::to_string(eng::LocalClock::nowTicks()); }

bool SaveManager::readFile(void* record, const eng::TypeInfo& type) const {
  fs::path path = GetSavePath();
  eng::FileWriter::shared().drain();
  eng::ReadResult read = eng::Files::readRegular(path, eng::Files::MaxSaveBytes);
  if (read.status == eng::ReadResult::Status::Missing) return true;
  std::string error = read.error;
  if (read && RecordArchive::Read(read.text, record, type, error)) return true;
  std::string kept;
  if (read.status != eng::ReadResult::Status::NotRegular) {
    // The new record is what the next SaveGame writes over this path: keep the old bytes (damaged,
    // out of reach, or from a game that writes another version) instead of losing them to it.
    std::string moveError;
    fs::path aside = eng::Files::moveAside(path, moveError);
    kept = aside.empty() ? "; the file could not be moved aside (" + moveError + ") and the next save replaces it"
                         : "; the file was moved to " + aside.string();
  }
  eng::Log::warningf("{}: the save record cannot be used ({}); a new record is started{}", path.string(), error, kept);
  return false;
}

void SaveManager::ClearSaves() {
  _saveData.reset();
  fs::path path = GetSavePath();
  // A save still on its way would bring the file back after the delete.
  eng::FileWriter::shared().drain();
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  // remove also returns false when the file is already gone; only a set ec is an error.
  if (!fs::remove(path, ec) && ec) eng::Log::errorf("{}: the save record could not be deleted: {}", path.string(), ec.message());
}
