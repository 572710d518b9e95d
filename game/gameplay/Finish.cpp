/*
 * Hands every platform in a finish row its coin value and breaking delay before the first frame,
 * replacing what the platforms held until then.
 */
#include "game/gameplay/Finish.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "game/gameplay/FinishPlatform.h"

const eng::TypeInfo& Finish::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<Finish>("Finish").base<eng::Component>().field<&Finish::platforms>().field<&Finish::platformDestroyDelay>().done();
  return t;
}

void Finish::onBeforeFirstFrame() {
  for (size_t i = 0; i < platforms.size(); ++i) {
    FinishPlatform* platform = platforms[i].get();
    if (!platform) {
      eng::Log::warningf("Finish on '{}': platform {} is not set; it is skipped", object().name(), i);
      continue;
    }
    // 2^(i + 1); a row longer than 30 platforms pays the largest coin count there is.
    int64_t value = int64_t{1} << std::min<size_t>(i + 1, 31);
    // Index 0 pays 2 and index 29 pays 1073741824; index 30 gives 2147483648, which is cut to
    // 2147483647. An unset entry still uses up its index, so the next platform's value doesn't
    // shift down.
    platform->SetCoinsCount(static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max())));
    platform->destroyDelay(platformDestroyDelay);
  }
}
