// Feeds arbitrary bytes to the save-file reader as a model's file: it may refuse them, never crash,
// and a file it refuses is moved aside whole, never lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GameModel.h"
#include "game/monetisation/AnalyticsModel.h"

namespace fs = std::filesystem;

namespace {

fs::path asideOf(const fs::path& path) {
  fs::path aside = path;
  aside += ".bad";
  return aside;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool ready = [] {
    eng::Log::setConsoleEnabled(false);
    eng::Files::setPersistentDataFolder(fs::temp_directory_path() / ("morphfall-fuzz-save-" + std::to_string(::getpid())));
    return true;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  GameModel game;
  game.setAssetName("GameModel");
  AnalyticsModel analytics;
  analytics.setAssetName("GameModel");
  for (HyperModel* model : {static_cast<HyperModel*>(&game), static_cast<HyperModel*>(&analytics)}) {
    const fs::path path = SaveMeEx::GetSavePath(*model);
    // Each input starts with no file aside: refused files would pile up as .bad, .bad.1, ... and
    // every later refusal would first look through all of those names.
    std::error_code ec;
    fs::remove(asideOf(path), ec);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    SaveMeEx::LoadMe(*model);
    // A file the reader would not keep must stand aside with every byte it had.
    if (!fs::exists(path) && eng::Files::readText(asideOf(path)) != bytes) std::abort();
  }
  return 0;
}
