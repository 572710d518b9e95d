// Feeds arbitrary bytes to the analytics queue file reader: bad lines are counted, never fatal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk/analytics/EventFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto contents = analyticsservice::EventFileReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)contents;
  return 0;
}
