#include "game/core/SaveMeEx.h"

#include <algorithm>
#include <map>
#include <memory>
#include <system_error>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "game/core/HyperModel.h"
#include "game/core/JsonNesting.h"
#include "game/core/SaveFileWriter.h"
#include "game/core/TextCheck.h"

namespace fs = std::filesystem;

namespace {

struct SameObjects : eng::CloneMap {
  eng::Object* remap(eng::Object* source) const override { return source; }
};

/// A damaged file would otherwise be overwritten by the next save; keep it for a look.
void moveAside(const fs::path& path, const std::string& why) {
  std::string error;
  fs::path aside = eng::Files::moveAside(path, error);
  if (aside.empty()) {
    eng::Log::warningf("{}: {}; the model keeps its reset values; the file could not be moved aside: {}", path.string(), why, error);
  } else {
    eng::Log::warningf("{}: {}; the model keeps its reset values; the file was moved to {}", path.string(), why, aside.string());
  }
}

/// Save files that exist but could not be read at load: they may hold the player's progress, so
/// no save of this run replaces them. Each maps to whether its refused save was logged yet.
std::map<std::string, bool>& heldFiles() {
  static std::map<std::string, bool> held;
  return held;
}

/// Reads one field through a spare instance, so a value that fails half-way (a list with a bad
/// item) leaves the model's field as it was.
bool readField(const eng::FieldInfo& f, void* model, void* spare, const eng::Json& value, std::string& error) {
  static const SameObjects same;
  try {
    if (!spare) {
      f.read(model, value, eng::plainDataContext());
      return true;
    }
    f.copy(spare, model, same);
    f.read(spare, value, eng::plainDataContext());
    f.copy(model, spare, same);
    return true;
  } catch (const eng::LoadError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

}  // namespace

fs::path SaveMeEx::GetSavePath(const HyperModel& model) { return eng::Files::persistentDataFolder() / (model.assetName() + ".save"); }

bool SaveMeEx::SaveMe(const HyperModel& model) {
  const eng::TypeInfo& type = model.type();
  const void* self = type.view(const_cast<HyperModel*>(&model)).ptr;
  std::vector<std::string> skipped;
  std::string text = SaveFileWriter::Write(self, type, &skipped);
  fs::path path = GetSavePath(model);
  for (const std::string& name : skipped)
    eng::Log::warningf("{}: \"{}\" holds a number JSON cannot store (NaN or infinite); it is not saved", path.string(), name);
  if (auto held = heldFiles().find(path.string()); held != heldFiles().end()) {
    if (!held->second)
      eng::Log::warningf("{}: not saved: the file could not be read at start and is left as it is until a start can read it",
                         path.string());
    held->second = true;
    return false;
  }
  return eng::FileWriter::shared().write(path, std::move(text));
}

namespace {

void keepCopyAndSaveOver(const HyperModel& model, const fs::path& path, std::string text) {
  // The fields that did read are the player's progress and stay in the file; the values that did
  // not are kept in a copy, since the save below drops them.
  std::string error;
  fs::path aside = eng::Files::freeAsideName(path, error);
  if (aside.empty() || !eng::FileWriter::shared().write(aside, std::move(text))) {
    eng::Log::warningf("{}: the values that did not read are lost at the next save: no copy of the file could be kept{}{}",
                       path.string(), error.empty() ? "" : ": ", error);
    return;
  }
  eng::Log::warningf("{}: the file as it was is kept at {}", path.string(), aside.string());
  // Saved over now, so the next start reads a sound file instead of keeping another copy.
  SaveMeEx::SaveMe(model);
}

}  // namespace

void SaveMeEx::LoadMe(HyperModel& model) {
  model.Reset();
  fs::path path = GetSavePath(model);
  // A save still on its way to the disk is what the file will hold.
  eng::FileWriter::shared().drain();
  heldFiles().erase(path.string());
  eng::ReadResult read = eng::Files::readRegular(path, eng::Files::MaxSaveBytes);
  using Status = eng::ReadResult::Status;
  if (read.status == Status::Missing) return;
  if (read.status == Status::NotRegular) {
    // Not a file this game wrote, so not a damaged save worth keeping aside.
    eng::Log::warningf("{}: {}; the model keeps its reset values", path.string(), read.error);
    return;
  }
  if (read.status == Status::TooLarge) {
    moveAside(path, read.error);
    return;
  }
  if (!read) {
    // Not damaged, only out of reach (permissions): moving it aside or saving over it would lose
    // the progress it may hold.
    heldFiles()[path.string()] = false;
    eng::Log::warningf("{}: the save file {}; it is left as it is and not written over; the model plays on its reset values",
                       path.string(), read.error);
    return;
  }
  std::string_view body = read.text;
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  if (std::string problem = TextCheck::Problem(body); !problem.empty()) {
    moveAside(path, "the save file is not text (" + problem + ")");
    return;
  }
  if (!JsonNesting::WithinLimit(body)) {
    moveAside(path, "the save file nests deeper than " + std::to_string(JsonNesting::Limit) + " levels");
    return;
  }
  std::string error;
  std::optional<eng::Json> json = eng::Json::parse(body, &error);
  if (!json) {
    moveAside(path, "the save file is not JSON (" + error + ")");
    return;
  }
  if (!json->isObject()) {
    moveAside(path, "the save file holds " + json->kindName() + ", not a JSON object");
    return;
  }

  const eng::TypeInfo& type = model.type();
  void* self = type.view(&model).ptr;
  std::unique_ptr<eng::Object> spareObject = type.create();
  void* spare = spareObject ? type.view(spareObject.get()).ptr : nullptr;
  bool unread = false;
  const std::vector<const eng::FieldInfo*>& saved = SaveFileWriter::SavedMembers(type);
  for (const std::string& key : json->keys()) {
    const eng::FieldInfo* f = type.field(key);
    if (!f || !f->read) continue;
    if (std::find(saved.begin(), saved.end(), f) == saved.end()) {
      // The game never saves it, so the value comes from elsewhere (a hand edit, another build);
      // taken in, an authored value such as an item list or the game state would be replaced by it.
      if (!f->isProperty) eng::Log::warningf("{}: \"{}\" is not a saved value of {}; it is ignored", path.string(), key, type.name());
      continue;
    }
    if (!readField(*f, self, spare, json->get(key), error)) {
      eng::Log::warningf("{}: \"{}\": {}; {} keeps its reset value", path.string(), key, error, key);
      unread = true;
    }
  }
  for (const std::string& change : model.RepairLoaded()) eng::Log::warningf("{}: {}", path.string(), change);
  if (unread) keepCopyAndSaveOver(model, path, std::move(read.text));
}
