/*
 * Loads an image file as a Sprite covering the whole picture, leaving the decoding to Texture's
 * first pixel access.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/Type.h"

namespace eng {

const TypeInfo& Sprite::staticType() {
  static const TypeInfo& t = describe<Sprite>("Sprite").base<Texture>().done();
  return t;
}

std::shared_ptr<Sprite> Sprite::load(const std::filesystem::path& file, const std::string& name) {
  auto s = std::make_shared<Sprite>();
  std::string error;
  if (!s->loadFile(file, &error)) {
    Log::error(file.string() + ": cannot read the image: " + error);
    return nullptr;
  }
  s->setAssetName(name);
  // loadFile() has already read the size from the file, so the rectangle can be set before any
  // pixel is decoded.
  s->rect = Vec4(0, 0, static_cast<float>(s->width()), static_cast<float>(s->height()));
  return s;
}

}  // namespace eng
