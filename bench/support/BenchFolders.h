#pragma once
// The folders a benchmark program plays in: its own scratch folder and the content it reads.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Files.h"

namespace bench {

/// Every round's data folder lives below one folder per process, removed when the process ends.
/// Call it before the first boot: the cleanup registered then runs after the analytics client (a
/// process-wide static made during the first boot) has written its last lines there.
inline const std::filesystem::path& processFolder() {
  namespace fs = std::filesystem;
  // Never freed: the cleanup at exit still needs it after the statics are gone.
  static const fs::path* base = [] {
    auto* p = new fs::path(fs::temp_directory_path() / ("morphfall-bench-" + std::to_string(::getpid())));
    fs::create_directories(*p);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(processFolder(), ec);
    });
    return p;
  }();
  return *base;
}

/// MORPHFALL_BENCH_CONTENT names another content folder (a level set under work); the source
/// tree's content/ otherwise.
inline void useBenchContent() {
  if (const char* dir = std::getenv("MORPHFALL_BENCH_CONTENT"); dir && *dir) eng::Files::setContentFolder(dir);
}

}  // namespace bench
