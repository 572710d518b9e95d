/*
 * Turns a reflected record into bytes and back, with eng::Json as the in-between form of each
 * field. Write lays down the magic text, version, type-name chain and fields, and Read must take
 * them in exactly that order, since nothing in the stream marks where a part begins. writeValue
 * and Reader::value mirror each other, so a change to one needs the same change in the other.
 * Errors inside Read travel as exceptions and come out as false plus a text.
 */
#include "game/util/RecordArchive.h"

#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/string.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* Magic = "MorphfallRecord";
constexpr uint32_t Version = 1;
// The outermost value is depth 0, so a value inside 64 arrays or objects is still read and one
// inside 65 is refused.
constexpr int MaxDepth = 64;

// These numbers are stored in the file: renumbering one would make existing records decode
// wrongly.
enum Tag : uint8_t { Null = 0, False = 1, True = 2, Integer = 3, Unsigned = 4, Float = 5, String = 6, Array = 7, Object = 8 };

void writeValue(cereal::PortableBinaryOutputArchive& ar, const eng::Json& j) {
  switch (j.kind()) {
    case eng::Json::Kind::Null: ar(uint8_t{Null}); break;
    case eng::Json::Kind::Bool: ar(uint8_t{j.asBool() ? True : False}); break;
    case eng::Json::Kind::Integer: ar(uint8_t{Integer}, j.asInt()); break;
    case eng::Json::Kind::Unsigned: ar(uint8_t{Unsigned}, j.asUnsigned()); break;
    case eng::Json::Kind::Float: ar(uint8_t{Float}, j.asDouble()); break;
    case eng::Json::Kind::String: ar(uint8_t{String}, j.asString()); break;
    case eng::Json::Kind::Array:
      ar(uint8_t{Array}, static_cast<uint64_t>(j.size()));
      for (size_t i = 0; i < j.size(); ++i) writeValue(ar, j.at(i));
      break;
    case eng::Json::Kind::Object: {
      auto keys = j.keys();
      ar(uint8_t{Object}, static_cast<uint64_t>(keys.size()));
      for (const auto& k : keys) {
        // The key goes out without a tag, because the reader calls text() for it directly.
        ar(k);
        writeValue(ar, j.get(k));
      }
      break;
    }
  }
}

/// Reads with every size checked against the bytes left, so a damaged size never allocates.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(std::string(bytes)), ar_(in_), total_(bytes.size()) {}

  template <class V>
  V scalar() {
    V v{};
    ar_(v);
    return v;
  }
  uint64_t count() {
    auto n = scalar<uint64_t>();
    // Each counted item takes at least one byte, so a count above the bytes left cannot be right:
    // with 10 left, 11 is refused.
    if (n > left()) throw std::runtime_error("a size of " + std::to_string(n) + " runs past the end of the file");
    return n;
  }
  std::string text() {
    // cereal stores a string as a 64-bit length and then its characters; taking the two apart lets
    // count() check the length before the buffer is allocated.
    std::string s(count(), '\0');
    if (!s.empty()) ar_(cereal::binary_data(s.data(), s.size()));
    return s;
  }
  eng::Json value(int depth = 0) {
    if (depth > MaxDepth) throw std::runtime_error("values nest too deeply");
    switch (scalar<uint8_t>()) {
      case Null: return eng::Json();
      case False: return eng::Json(false);
      case True: return eng::Json(true);
      case Integer: return eng::Json(scalar<int64_t>());
      case Unsigned: return eng::Json(scalar<uint64_t>());
      case Float: return eng::Json(scalar<double>());
      case String: return eng::Json(text());
      case Array: {
        eng::Json a = eng::Json::array();
        for (uint64_t i = 0, n = count(); i < n; ++i) a.push(value(depth + 1));
        return a;
      }
      case Object: {
        eng::Json o = eng::Json::object();
        for (uint64_t i = 0, n = count(); i < n; ++i) {
          // The key needs its own statement: C++ does not fix the order in which arguments are
          // evaluated, and the key comes first in the stream.
          std::string k = text();
          o.set(k, value(depth + 1));
        }
        return o;
      }
      default: throw std::runtime_error("unknown value tag");
    }
  }

 private:
  uint64_t left() {
    auto at = in_.tellg();
    return at < 0 ? 0 : total_ - static_cast<uint64_t>(at);
  }
  // Must stay declared before ar_, whose constructor already reads a byte-order flag from this
  // stream.
  std::istringstream in_;
  cereal::PortableBinaryInputArchive ar_;
  uint64_t total_;
};

}  // namespace

std::string RecordArchive::Write(const void* instance, const eng::TypeInfo& type) {
  std::ostringstream out;
  {
    cereal::PortableBinaryOutputArchive ar(out);
    ar(std::string(Magic), Version);
    std::vector<const eng::TypeInfo*> chain;
    for (const eng::TypeInfo* t = &type; t; t = t->base()) chain.push_back(t);
    ar(static_cast<uint64_t>(chain.size()));
    for (const eng::TypeInfo* t : chain) ar(t->name());
    std::vector<const eng::FieldInfo*> fields;
    // Filtered before the count is written, because the reader relies on the count to find the
    // end.
    for (const eng::FieldInfo* f : type.fields())
      if (f->write && !f->isProperty) fields.push_back(f);
    ar(static_cast<uint64_t>(fields.size()));
    for (const eng::FieldInfo* f : fields) {
      ar(f->name);
      writeValue(ar, f->write(instance));
    }
  }
  return out.str();
}

bool RecordArchive::Read(std::string_view bytes, void* instance, const eng::TypeInfo& type, std::string& error) {
  try {
    Reader r(bytes);
    if (r.text() != Magic) throw std::runtime_error("not a save record");
    if (auto v = r.scalar<uint32_t>(); v != Version) throw std::runtime_error("unknown record version " + std::to_string(v));
    std::vector<std::string> chain;
    for (uint64_t i = 0, n = r.count(); i < n; ++i) chain.push_back(r.text());
    // A SaveData record lists SaveData, then SaveDataBase, so it can also be read as a
    // SaveDataBase.
    if (std::find(chain.begin(), chain.end(), type.name()) == chain.end())
      throw std::runtime_error("the record is a " + (chain.empty() ? std::string("nameless type") : chain.front()) + ", not a " +
                               type.name());
    for (uint64_t i = 0, n = r.count(); i < n; ++i) {
      std::string name = r.text();
      // Read even when the field turns out to be unknown, or the next name would be taken from the
      // middle of this value.
      eng::Json value = r.value();
      const eng::FieldInfo* f = type.field(name);
      if (!f || !f->read) continue;
      try {
        f->read(instance, value, eng::plainDataContext());
      } catch (const eng::LoadError& e) {
        throw std::runtime_error(name + ": " + e.what());
      }
    }
    return true;
  } catch (const std::exception& e) {
    // Fields read before the failure stay set in instance, so the caller has to discard it.
    error = e.what();
    return false;
  }
}
