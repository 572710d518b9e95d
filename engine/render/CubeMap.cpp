/*
 * Registers the cube map's reflected size and builds cube maps from JSON; loading returns an
 * object even when the size is bad.
 */
#include "engine/render/CubeMap.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"

namespace eng {

const TypeInfo& CubeMap::staticType() {
  static const TypeInfo& t = describe<CubeMap>("CubeMap").base<Asset>().field<&CubeMap::size>().done();
  return t;
}

std::shared_ptr<CubeMap> CubeMap::fromJson(const Json& data, const std::string& name, const std::string& file) {
  auto cube = std::make_shared<CubeMap>();
  cube->setAssetName(name);
  const Json& size = data.get("size");
  // A null size keeps the default of 128 without a message.
  if (size.isNull()) return cube;
  // 4096 is accepted; 4097 or 12.5 is logged and leaves 128 in place.
  if (size.isIntegral() && size.asInt() >= 1 && size.asInt() <= 4096) cube->size = static_cast<int32_t>(size.asInt());
  else Log::error(file + ": cube map '" + name + "': \"size\" must be a whole number of pixels from 1 to 4096, found " + size.dump());
  return cube;
}

}  // namespace eng
