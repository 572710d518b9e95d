// Feeds arbitrary bytes to the save-file reader as a model's file: it may refuse them, never crash.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/core/SaveMeEx.h"
#include "game/flow/GameModel.h"
#include "game/monetisation/AnalyticsModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    eng::Log::setConsoleEnabled(false);
    eng::Files::setPersistentDataFolder(std::filesystem::temp_directory_path() / "morphfall-fuzz-save");
    return true;
  }();
  (void)ready;
  // New models for each input, so values loaded from one cannot carry over into the next.
  GameModel game;
  game.setAssetName("GameModel");
  AnalyticsModel analytics;
  analytics.setAssetName("GameModel");
  // The casts give the braced list one element type, without which the loop could not deduce it.
  for (HyperModel* model : {static_cast<HyperModel*>(&game), static_cast<HyperModel*>(&analytics)}) {
    {
      // Written again for each model, so the second load also starts from the raw input even if
      // both share one path.
      std::ofstream out(SaveMeEx::GetSavePath(*model), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SaveMeEx::LoadMe(*model);
  }
  return 0;
}
