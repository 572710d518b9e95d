#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// A content folder of its own for one test: files written into it are what scenes, assets and
/// templates load from. The previous content folder comes back when it goes.
class TempContent {
 public:
  TempContent();
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  /// Writes a file below the folder ("templates/Shape.json"), making its folders.
  void write(const std::string& relative, std::string_view text) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

}  // namespace test
