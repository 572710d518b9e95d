/*
 * Steps popups through frames to check where they move and when they disappear, and calls Show
 * directly to check text and colour. Each popup built by the fixture is an object with a label
 * child, and is switched on only once the component knows its label.
 */
#include "game/scenery/Popup.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/scenery/DamagePopup.h"
#include "game/scenery/SceneryFixture.h"

namespace scenery_test {
namespace {

class PopupTest : public SceneryTest {
 protected:
  template <class P>
  P* popup(eng::Vec3 at) {
    eng::SceneObject* o = world_->createObject("Popup");
    o->setPosition(at);
    // Kept inactive until TextMesh is set, so that activation finds the label in place.
    o->setActive(false);
    auto* label = world_->createObject("Label", o)->add<eng::Text>();
    auto* p = o->add<P>();
    p->TextMesh = label;
    o->setActive(true);
    return p;
  }
};

TEST_F(PopupTest, JumpsUpThenIsGoneDurationPlusFloatDurationAfterItsFirstFrame) {
  Popup* p = popup<Popup>({1, 2, 3});
  // The popup destroys its object, so the test holds a Ref, which turns false at that point, and
  // asks it before each access.
  eng::Ref<eng::SceneObject> o(&p->object());
  frames(1);
  const double firstFrame = eng::Time::gameTime();
  while (o && eng::Time::gameTime() < firstFrame + 0.5) frames(1);
  ASSERT_TRUE(o);
  // One frame past the half second lets the jump finish: y goes from 2 to 4.
  frames(1);
  EXPECT_NEAR(o->position().y, 4, 1e-4f);
  EXPECT_NEAR(o->position().x, 1, 1e-4f);
  while (o && eng::Time::gameTime() < firstFrame + 5) frames(1);
  EXPECT_FALSE(o) << "still there after 5 s";
  // The tolerance is two frames of a sixtieth of a second.
  EXPECT_NEAR(eng::Time::gameTime() - firstFrame, 2.5, 2.0 / 60);
}

TEST_F(PopupTest, DamagePopupLandsWithinRandomPosOfItsTarget) {
  for (int i = 0; i < 20; ++i) popup<DamagePopup>({0, 0, 0});
  auto popups = world_->findAll<DamagePopup>();
  frames(40);
  for (DamagePopup* p : popups) {
    eng::Vec3 at = p->object().position();
    // The random offset is at most 0.3 on each axis, around a target 2 above the start; 1e-5
    // allows for float rounding.
    EXPECT_LE(std::abs(at.x), 0.3f + 1e-5f);
    EXPECT_NEAR(at.y, 2, 0.3f + 1e-5f);
    EXPECT_LE(std::abs(at.z), 0.3f + 1e-5f);
  }
  // Same start, different end: the offset is drawn for each popup.
  EXPECT_NE(popups[0]->object().position(), popups[1]->object().position());
}

TEST_F(PopupTest, ACriticalAndAStunColourSetOnADamagePopupLoad) {
  eng::Scene* s = world_->loadSceneFromText(R"({"objects": [{"name": "Hit", "components": [
      {"type": "DamagePopup", "CriticalColor": "#FF00FF", "StunColor": "#00FFFF"}]}]})",
                                            "Hits");
  ASSERT_NE(s, nullptr);
  for (const std::string& line : log.texts(eng::LogLevel::Warning)) ADD_FAILURE() << line;
  ASSERT_NE(s->root(0)->get<DamagePopup>(), nullptr);
}

TEST_F(PopupTest, DamageShowsTheWholePartInTheColourOfItsSign) {
  DamagePopup* p = popup<DamagePopup>({0, 0, 0});
  p->RegularColor = eng::Color(1, 1, 1, 1);
  p->PositiveColor = eng::Color(0, 1, 0, 1);
  p->NegativeColor = eng::Color(1, 0, 0, 1);
  struct Case {
    float damage;
    const char* text;
    eng::Color color;
  };
  // The fraction is cut, not rounded: 12.7 shows 12 and -3.9 shows -3. The colour and the plus
  // sign follow the damage before the cut, so 0.4 gives "+0" in the positive colour and -0.4 gives
  // "0" in the negative one. 3e9 does not fit a 32-bit integer and must still print in full.
  const Case cases[] = {
      {12.7f, "+12", p->PositiveColor}, {-3.9f, "-3", p->NegativeColor}, {0.4f, "+0", p->PositiveColor},
      {0.0f, "0", p->RegularColor},     {-0.4f, "0", p->NegativeColor},  {3e9f, "+3000000000", p->PositiveColor},
  };
  eng::Text* label = p->TextMesh.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    p->Show(c.damage, true, true);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, c.color);
  }
  p->Show("Combo!");
  EXPECT_EQ(label->text, "Combo!");
  // The last case left this colour on the label, and showing plain text does not change it.
  EXPECT_EQ(label->color, p->PositiveColor);
}

}  // namespace
}  // namespace scenery_test
