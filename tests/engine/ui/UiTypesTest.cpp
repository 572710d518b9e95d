/*
 * Loads UI widgets from scene text and checks what arrives in their components. The first test
 * uses valid data and follows it through asset lookup, references between objects, clamping and
 * cloning. The second uses bad values and reads the captured log for the messages. The fixture's
 * own canvas is in the world before any scene is loaded, and several lookups go by position, so
 * reordering the scene text breaks them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScroll.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

class UiTypes : public test::UiFixture {};

TEST_F(UiTypes, ScenesAuthorEveryWidget) {
  auto coin = std::make_shared<eng::Sprite>();
  // Stored before the scene loads, so that the name "coin" in the text can resolve to this very
  // sprite.
  world_->assets().put("coin", coin);
  // Fill serves two widgets, as the slider's fill rectangle and as the content of the pages, and
  // both find it by its id.
  const char* scene = R"({"objects": [
    {"name": "HUD", "components": [{"type": "Canvas", "referenceResolution": [720, 1280], "match": 1, "sortOrder": 3}],
     "children": [
      {"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -10], "sizeDelta": [-20, 0]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
        {"type": "Image", "sprite": "coin", "color": "#FF000080", "fillMethod": "Radial", "fillOrigin": 2,
         "clockwise": false, "fillAmount": 0.3, "raycastTarget": false, "enabled": false}]},
      {"name": "Label", "components": [
        {"type": "RectTransform"},
        {"type": "Text", "text": "<b>x</b>3", "fontSize": 50, "alignment": "TopLeft", "bold": true, "spriteSet": "icons"}]},
      {"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}]},
      {"name": "Knob", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "minValue": 1, "maxValue": 5, "value": 9, "wholeNumbers": true, "direction": "BottomToTop",
         "fillRect": {"ref": "fill"}, "interactable": false},
        {"type": "Button", "interactable": false}]},
      {"name": "Pages", "components": [
        {"type": "RectTransform"},
        {"type": "PagedScroll", "content": {"ref": "fill"}, "pageCount": 4, "page": 2, "slideSeconds": 0.5,
         "swipeFraction": 0.3, "layoutPages": false}]}]}]})";
  eng::LogCapture log;
  ASSERT_NE(world_->loadSceneFromText(scene, "Authored"), nullptr);
  // The first log line is added to the failure text; the check for an empty log keeps front() from
  // being called on nothing.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);

  // The fixture's canvas was created first, so the authored one comes last.
  auto* canvas = world_->findAll<eng::Canvas>().back();
  EXPECT_EQ(canvas->referenceResolution, eng::Vec2(720, 1280));
  EXPECT_EQ(canvas->match, 1);
  EXPECT_EQ(canvas->sortOrder, 3);

  // Indices follow the order in the scene text: Panel is 0, Label 1 and Fill 2. The fixture adds
  // no rectangle to its own canvas object.
  auto* panel = world_->findAll<eng::RectTransform>()[0];
  EXPECT_EQ(panel->anchorMin, eng::Vec2(0, 0.5f));
  EXPECT_EQ(panel->pivot, eng::Vec2(0.5f, 1));
  EXPECT_EQ(panel->sizeDelta, eng::Vec2(-20, 0));
  auto* group = panel->object().get<eng::CanvasGroup>();
  EXPECT_FALSE(group->interactable || group->blocksRaycasts);
  auto* image = panel->object().get<eng::Image>();
  EXPECT_EQ(image->sprite, coin);
  // The last two digits of the colour are the alpha, hexadecimal 80, which is 128 of 255. The
  // group's alpha of 0.5 plays no part in the image's own colour.
  EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(image->fillMethod, eng::FillMethod::Radial);
  EXPECT_EQ(image->fillOrigin, 2);
  EXPECT_FALSE(image->clockwise || image->raycastTarget || image->enabled());
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);

  auto* text = world_->find<eng::Text>();
  EXPECT_EQ(text->text, "<b>x</b>3");
  EXPECT_EQ(text->fontSize, 50);
  EXPECT_EQ(text->alignment, eng::TextAlignment::TopLeft);
  EXPECT_TRUE(text->bold);
  EXPECT_EQ(text->spriteSet, "icons");

  auto* slider = world_->find<eng::Slider>();
  // The text asks for 9 in a range of 1 to 5.
  EXPECT_FLOAT_EQ(slider->value(), 5) << "an authored value outside the range is clamped when created";
  EXPECT_TRUE(slider->wholeNumbers);
  EXPECT_EQ(slider->direction, eng::SliderDirection::BottomToTop);
  EXPECT_EQ(slider->fillRect.get(), world_->findAll<eng::RectTransform>()[2]);
  // The value 5 lies at (5 - 1) / (5 - 1) = 1 of the range. The slider runs from bottom to top, so
  // the fill's upper anchor ends at 1.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.y, 1);
  EXPECT_FALSE(world_->find<eng::Button>()->interactable);

  auto* pages = world_->find<eng::PagedScroll>();
  EXPECT_EQ(pages->pageCount(), 4);
  EXPECT_EQ(pages->currentPage(), 2);
  // No frame has run yet, so the scroll starts on its authored page without taking the half second
  // of a slide.
  EXPECT_FLOAT_EQ(pages->scrollPosition(), 2);

  // Cloning copies the hidden values with the rest.
  auto* copy = world_->clone(slider->object());
  // The value and the maximum are read through methods, so a copy limited to the public fields
  // would lose them.
  EXPECT_FLOAT_EQ(copy->get<eng::Slider>()->value(), 5);
  EXPECT_FLOAT_EQ(copy->get<eng::Slider>()->maxValue(), 5);
}

TEST_F(UiTypes, BadWidgetDataNamesTheField) {
  // One mistake per component: an unknown enum name, a number that is no alignment, and a
  // reference to an object that does not exist.
  const char* scene = R"({"objects": [{"name": "Bad", "components": [
    {"type": "Image", "fillMethod": "Diagonal"},
    {"type": "Text", "alignment": 4.5},
    {"type": "Button", "onClick": [{"target": {"ref": "nobody"}, "method": "Show"}]}]}]})";
  eng::LogCapture log;
  // The third argument names the source, which the messages must repeat. All three mistakes are
  // expected in the log, so loading has to carry on past the first.
  world_->loadSceneFromText(scene, "Bad", "bad.json");
  EXPECT_TRUE(log.contains("bad.json"));
  EXPECT_TRUE(log.contains("field 'fillMethod'"));
  EXPECT_TRUE(log.contains("\"Diagonal\" is not a member of FillMethod"));
  EXPECT_TRUE(log.contains("field 'alignment'"));
  EXPECT_TRUE(log.contains("no object with the id or name 'nobody'"));
}

}  // namespace
