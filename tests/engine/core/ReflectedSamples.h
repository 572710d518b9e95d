#pragma once
// Reflected types with one field of every supported kind, shared by the loader, asset and
// reflection tests.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "support/HookSpy.h"

namespace samples {

enum class Mood { Calm, Angry };

struct Inner {
  static const eng::TypeInfo& staticType();
  int32_t count = 0;
  std::string label;
};

class SampleAsset : public eng::Asset {
 public:
  ENG_REFLECTED();
  void onLoaded() override { ++loadedCalls; }
  int32_t power = 0;
  std::shared_ptr<SampleAsset> next;
  int loadedCalls = 0;
};

class OtherAsset : public eng::Asset {
 public:
  ENG_REFLECTED();
};

class Everything : public eng::Component {
 public:
  ENG_REFLECTED();

  bool flag = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  float f = 0;
  double d = 0;
  std::string s;
  std::optional<std::string> maybe = "preset";
  Mood mood = Mood::Calm;
  eng::Vec2 v2{0, 0};
  eng::Vec3 v3{0, 0, 0};
  eng::Vec4 v4{0, 0, 0, 0};
  eng::Color color;
  eng::Quat q{1, 0, 0, 0};
  eng::Ref<eng::SceneObject> obj;
  eng::Ref<test::HookSpy> spy;
  std::shared_ptr<SampleAsset> asset;
  Inner inner;
  std::vector<Inner> inners;
  std::vector<eng::Ref<eng::SceneObject>> refs;
  std::vector<int32_t> ints;

  float speed() const { return speed_; }
  void setSpeed(float v) { speed_ = v; }
  int32_t secret() const { return secret_; }
  /// The value of i32 when the created hook ran (overrides must come first).
  int32_t i32AtCreation = -1;
  void onCreated() override { i32AtCreation = i32; }

 private:
  float speed_ = 1;
  int32_t secret_ = 0;
};

/// Registers the samples (and the spies) so files can name them.
void registerSamples();

}  // namespace samples

template <>
struct eng::EnumNames<samples::Mood> {
  static constexpr std::string_view typeName = "Mood";
  static constexpr std::array<std::string_view, 2> names = {"Calm", "Angry"};
};
