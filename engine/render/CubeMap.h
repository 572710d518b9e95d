#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace eng {

class Json;

/// A six-faced render target (reflections, the sky). Its pixels live with the backend; on the CPU
/// it keeps its size and how often it was rendered.
class CubeMap : public Asset {
 public:
  ENG_REFLECTED();

  /// Edge length of each face in pixels.
  int32_t size = 128;
  /// Times a camera rendered into it.
  uint64_t renderCount() const { return renderCount_; }
  void markRendered() { ++renderCount_; }

  /// Reads {"type": "CubeMap", "size": 128}; a size outside 1..4096 is reported with the file and
  /// replaced by the default.
  static std::shared_ptr<CubeMap> fromJson(const Json& data, const std::string& name, const std::string& file);

 private:
  uint64_t renderCount_ = 0;
};

}  // namespace eng
