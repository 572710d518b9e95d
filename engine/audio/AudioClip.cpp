/*
 * Describes the clip type as an Asset, with no reflected fields.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Type.h"

namespace eng {

const TypeInfo& AudioClip::staticType() {
  static const TypeInfo& t = describe<AudioClip>("AudioClip").base<Asset>().done();
  return t;
}

}  // namespace eng
