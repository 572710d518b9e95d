#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {

/// Base of everything loaded from content by name and shared by reference: model assets,
/// materials, meshes, sprites, clips. Assets live for the whole run.
class Asset : public Object {
 public:
  static constexpr bool IsAsset = true;
  ENG_REFLECTED();
  /// The name it is loaded by; save files are named after it.
  const std::string& assetName() const { return assetName_; }
  void setAssetName(std::string name) { assetName_ = std::move(name); }
  /// Called once after the asset's fields were read from its file.
  virtual void onLoaded() {}

 private:
  std::string assetName_;
};

}  // namespace eng
