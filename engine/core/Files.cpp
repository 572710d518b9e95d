#include "engine/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
fs::path& persistent() {
  static fs::path p;
  return p;
}
fs::path& content() {
  static fs::path p = MORPHFALL_CONTENT_DIR;
  return p;
}
std::string errnoText() { return std::strerror(errno); }
}  // namespace

fs::path Files::defaultPersistentFolder() {
  // An empty XDG_DATA_HOME must count as unset, or the files would land at the file-system root.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return fs::path(xdg) / "morphfall";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "morphfall";
  return fs::temp_directory_path() / "morphfall";
}

const fs::path& Files::persistentDataFolder() {
  if (persistent().empty()) setPersistentDataFolder(defaultPersistentFolder());
  return persistent();
}

void Files::setPersistentDataFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Log::errorf("cannot create the data folder {}: {}", folder.string(), ec.message());
  persistent() = folder;
  removeLeftoverTemporaries(folder);
}

const fs::path& Files::contentFolder() { return content(); }
void Files::setContentFolder(const fs::path& folder) { content() = folder; }

std::optional<std::string> Files::readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

WriteResult Files::writeTextAtomic(const fs::path& path, std::string_view text) {
  static std::atomic<unsigned> counter{0};
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  fs::path tmp = folder / (path.filename().string() + "." + std::to_string(::getpid()) + "." +
                           std::to_string(counter++) + TemporarySuffix);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, "cannot create " + tmp.string() + ": " + errnoText()};
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      WriteResult r{false, "cannot write " + tmp.string() + ": " + errnoText()};
      ::close(fd);
      ::unlink(tmp.c_str());
      return r;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    WriteResult r{false, "cannot flush " + tmp.string() + ": " + errnoText()};
    ::close(fd);
    ::unlink(tmp.c_str());
    return r;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    WriteResult r{false, "cannot replace " + path.string() + ": " + errnoText()};
    ::unlink(tmp.c_str());
    return r;
  }
  // The rename is durable only once the folder's entry is on disk too.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

int Files::removeLeftoverTemporaries(const fs::path& folder) {
  std::error_code ec;
  int removed = 0;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    auto name = it->path().filename().string();
    if (name.size() > std::strlen(TemporarySuffix) && name.ends_with(TemporarySuffix)) {
      std::error_code rmEc;
      if (fs::remove(it->path(), rmEc)) ++removed;
    }
  }
  return removed;
}

}  // namespace eng
