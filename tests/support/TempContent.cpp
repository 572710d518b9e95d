/*
 * Points the engine's shared content folder at a fresh temporary folder while the object lives,
 * then restores the earlier one. Objects that overlap must be destroyed in reverse order, since
 * each puts back the folder it found.
 */
#include "support/TempContent.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/core/Files.h"

namespace test {

TempContent::TempContent() {
  static std::atomic<int> counter{0};
  root_ =
      std::filesystem::temp_directory_path() / ("morphfall-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
  previous_ = eng::Files::contentFolder();
  eng::Files::setContentFolder(root_);
}

TempContent::~TempContent() {
  eng::Files::setContentFolder(previous_);
  // A failed delete must not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TempContent::write(const std::string& relative, std::string_view text) const {
  std::filesystem::path p = root_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace test
