#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace eng {

/// A sound loaded from content (a .wav file); the backend decodes it on first play.
class AudioClip : public Asset {
 public:
  ENG_REFLECTED();
  /// Full path of the sound file.
  const std::string& file() const { return file_; }
  void setFile(std::string file) { file_ = std::move(file); }

 private:
  std::string file_;
};

}  // namespace eng
