/*
 * Registers the model base for reflection and carries out its authoring operations: new ids, and
 * saving and loading through SaveMeEx. It also holds the range check that derived models can use
 * in RepairLoaded.
 */
#include "game/core/HyperModel.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "game/core/SaveMeEx.h"

const eng::TypeInfo& HyperModel::staticType() {
  static const eng::TypeInfo& t = eng::describe<HyperModel>("HyperModel")
                                      .base<eng::Asset>()
                                      .field<&HyperModel::Id>()
                                      .method<&HyperModel::GenerateIdButton>()
                                      .method<&HyperModel::ResetButton>()
                                      .method<&HyperModel::SaveToFile>()
                                      .method<&HyperModel::LoadFromFile>()
                                      .done();
  return t;
}

// Expects lo <= hi. With a range of 0 to 10, a loaded 12 becomes 10 and adds "above 10; read as
// 10"; a value in range adds no line.
void HyperModel::keepLoadedWithin(const char* name, int32_t& value, int32_t lo, int32_t hi, std::vector<std::string>& changed) {
  if (value >= lo && value <= hi) return;
  const int32_t kept = value < lo ? lo : hi;
  changed.push_back("\"" + std::string(name) + "\" is " + std::to_string(value) + (value < lo ? ", below " : ", above ") +
                    std::to_string(kept) + "; read as " + std::to_string(kept));
  // Assigned after the message is built, which quotes the old value.
  value = kept;
}

void HyperModel::GenerateIdButton() { Id = NewGuid(); }

void HyperModel::SaveToFile() {
  eng::Log::info("Saving scriptable object to " + SaveMeEx::GetSavePath(*this).string());
  SaveMeEx::SaveMe(*this);
}

void HyperModel::LoadFromFile() {
  eng::Log::info("Loading scriptable object from " + SaveMeEx::GetSavePath(*this).string());
  SaveMeEx::LoadMe(*this);
}

std::string HyperModel::NewGuid() {
  // Its own generator: an authoring action must not shift the game's seeded random sequence.
  static std::mt19937_64 gen{std::random_device{}()};
  uint64_t hi = gen(), lo = gen();
  hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 32; ++i) {
    uint64_t word = i < 16 ? hi : lo;
    // Takes the highest digit first: i = 0 shifts hi by 60. At i = 12 the shift is 12, which reads
    // the version digit 4.
    int shift = 60 - 4 * (i % 16);
    out.push_back(digits[(word >> shift) & 0xF]);
    // Hyphens follow digits 8, 12, 16 and 20, giving 32 + 4 = 36 characters.
    if (i == 7 || i == 11 || i == 15 || i == 19) out.push_back('-');
  }
  return out;
}
