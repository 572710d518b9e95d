// What one safe save costs: Files::writeTextAtomic writes a temporary file beside the target,
// fsyncs it, renames it over the target and fsyncs the folder. The game saves at level ends and
// coin events, so this is the time a frame stalls when it saves.
//
//   SafeSave/where/bytes     the whole atomic write of a save-sized text (32 B, the size of a game
//                            model save; 4 KiB, one file-system block), on the disk that holds the
//                            temporary folder and on a memory file system
//   PlainReplace/where/bytes the same temporary file and rename without either fsync: what the
//                            durability costs is the difference
//   HandOver/where/bytes     what a frame pays when the save goes to the FileWriter's thread: the
//                            same safe save happens there, a newer text replacing one still waiting;
//                            counters: caller_fsyncs (must stay 0), written and replaced texts
//
// Wall time: nearly all of a save is waiting for the disk, which CPU time does not see.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
 public:
  explicit BenchFolder(const char* where) {
    static std::atomic<int> n{0};
    fs::path base = std::string(where) == "memory" && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path_ = base / ("morphfall-safesave-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

/// A save-like text of exactly `bytes` bytes: a JSON object of numbered members.
std::string saveText(size_t bytes) {
  std::string s = "{";
  for (int i = 0; s.size() + 24 < bytes; ++i)
    s += (i ? ",\"Member" : "\"Member") + std::to_string(i) + "\":" + std::to_string(i * 7919);
  s += ",\"Pad\":\"";
  while (s.size() + 2 < bytes) s += 'x';
  s += "\"}";
  return s;
}

/// After the loop: the target holds the last text and no temporary file is left beside it.
void checkResult(benchmark::State& state, const fs::path& folder, const fs::path& target, const std::string& text) {
  auto back = eng::Files::readText(target);
  if (!back || *back != text) state.SkipWithError("the target does not hold the saved text");
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path() != target) state.SkipWithError(("a file was left beside the target: " + entry.path().string()).c_str());
}

void SafeSave(benchmark::State& state, const char* where) {
  BenchFolder folder(where);
  const fs::path target = folder.path() / "GameModel.save";
  const std::string text = saveText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    eng::WriteResult r = eng::Files::writeTextAtomic(target, text);
    if (!r) {
      state.SkipWithError(r.error.c_str());
      break;
    }
  }
  checkResult(state, folder.path(), target, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK_CAPTURE(SafeSave, disk, "disk")->Arg(32)->Arg(4096)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SafeSave, memory, "memory")->Arg(32)->Arg(4096)->UseRealTime()->Unit(benchmark::kMicrosecond);

void PlainReplace(benchmark::State& state, const char* where) {
  BenchFolder folder(where);
  const fs::path target = folder.path() / "GameModel.save";
  const fs::path tmp = folder.path() / ("GameModel.save.bench" + std::string(eng::Files::TemporarySuffix));
  const std::string text = saveText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      state.SkipWithError("cannot write the temporary file");
      if (fd >= 0) ::close(fd);
      break;
    }
    ::close(fd);
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
      state.SkipWithError("cannot rename the temporary file");
      break;
    }
  }
  checkResult(state, folder.path(), target, text);
}
void HandOver(benchmark::State& state, const char* where) {
  BenchFolder folder(where);
  const fs::path target = folder.path() / "GameModel.save";
  const std::string text = saveText(static_cast<size_t>(state.range(0)));
  eng::FileWriter writer;
  writer.setBackground(true);
  for (auto _ : state) writer.write(target, text);
  writer.drain();
  checkResult(state, folder.path(), target, text);
  state.counters["caller_fsyncs"] = static_cast<double>(writer.callerThreadFsyncs());
  state.counters["written"] = static_cast<double>(writer.filesWritten());
  state.counters["replaced"] = static_cast<double>(writer.textsReplaced());
}
BENCHMARK_CAPTURE(HandOver, disk, "disk")->Arg(32)->Arg(4096)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(PlainReplace, disk, "disk")->Arg(32)->Arg(4096)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainReplace, memory, "memory")->Arg(32)->Arg(4096)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
