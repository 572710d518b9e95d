#include "game/ui/protoui/MultiImageProgressbar.h"

#include "engine/core/Type.h"
#include "engine/ui/RectTransform.h"

namespace {
float widthOf(const eng::Image* image) {
  const eng::RectTransform* rt = image ? image->rectTransform() : nullptr;
  return rt ? rt->rect().width : 0;
}
}  // namespace

const eng::TypeInfo& MultiImageProgressbar::staticType() {
  static const eng::TypeInfo& t = eng::describe<MultiImageProgressbar>("MultiImageProgressbar")
                                      .base<ProgressbarBase>()
                                      .field<&MultiImageProgressbar::images>()
                                      .hidden<&MultiImageProgressbar::_totalWidth>()
                                      .done();
  return t;
}

void MultiImageProgressbar::measure() {
  _totalWidth = 0;
  for (const auto& image : images) _totalWidth += widthOf(image.get());
}

void MultiImageProgressbar::onBeforeFirstFrame() {
  measure();
  SetValue(0);
}

void MultiImageProgressbar::SetValue(float v) {
  // Asked before the first frame (a display set up on creation): measure now instead of dividing by 0.
  if (_totalWidth <= 0) measure();
  if (_totalWidth <= 0) return;
  float s = 0;
  for (const auto& ref : images) {
    eng::Image* image = ref.get();
    float w = widthOf(image) / _totalWidth;
    // An image without width has no share to show.
    if (image && w > 0) image->setFillAmount(eng::clamp01((v - s) / w));
    s += w;
  }
}
