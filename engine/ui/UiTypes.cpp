/*
 * Forces the reflection tables into being by calling staticType on one type after another and
 * ignoring the results. In Slider and Text the table is a function-local static, so a repeated
 * call finds it built and describes nothing twice.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScroll.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace eng {

void registerUiTypes() {
  Rect::staticType();
  ClickBinding::staticType();
  Canvas::staticType();
  RectTransform::staticType();
  CanvasGroup::staticType();
  RectMask::staticType();
  Graphic::staticType();
  Image::staticType();
  Text::staticType();
  Button::staticType();
  Slider::staticType();
  PagedScroll::staticType();
}

}  // namespace eng
