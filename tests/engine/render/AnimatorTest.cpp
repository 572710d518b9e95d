/*
 * Runs an Animator frame by frame and checks which state it is in and who hears of each change.
 * States are listed as name, duration in seconds and next state. The hooks and the event are
 * attached after the animator is activated but before the first frame, which is when the initial
 * state is entered.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AnimatorStateHook.h"
#include "engine/render/RenderTypes.h"
#include "support/EngineFixture.h"

namespace {

using eng::Animator;
using eng::AnimatorState;

/// Writes down every state it hears entered.
class EnterSpy : public eng::AnimatorStateHook {
 public:
  void onStateEntered(Animator& animator, const AnimatorState& entered) override {
    heard.push_back(entered.name + "@" + std::to_string(animator.getFloat("Speed")));
  }
  std::vector<std::string> heard;
};

class AnimatorTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderTypes();
  }
  Animator* animator(std::vector<AnimatorState> states, std::string initial = "") {
    eng::SceneObject* o = world_->createObject("Rig");
    // The object stays inactive while the fields are filled in, so the animator does not come to
    // life with an empty state list.
    o->setActive(false);
    auto* a = o->add<Animator>();
    a->states = std::move(states);
    a->parameters = {{"Speed", 1}};
    a->initialState = std::move(initial);
    o->setActive(true);
    return a;
  }
  // A hook with an empty state name hears every state.
  EnterSpy* spy(Animator& a, std::string state) {
    auto* s = a.object().add<EnterSpy>();
    s->state = std::move(state);
    return s;
  }
  eng::LogCapture log;
};

TEST_F(AnimatorTest, EntersItsInitialStateBeforeTheFirstFrameAndTellsTheHooksOfThatState) {
  Animator* a = animator({{"Idle", 0, ""}, {"Run", 0, ""}}, "Run");
  EnterSpy* run = spy(*a, "Run");
  EnterSpy* idle = spy(*a, "Idle");
  EnterSpy* any = spy(*a, "");
  std::vector<std::string> raised;
  a->stateEntered.subscribe(eng::ListenerKey::token(this), [&](Animator&, const AnimatorState& s) { raised.push_back(s.name); });
  EXPECT_EQ(a->currentState(), "");
  frames(1);
  EXPECT_EQ(a->currentState(), "Run");
  EXPECT_EQ(run->heard, std::vector<std::string>{"Run@1.000000"});
  EXPECT_TRUE(idle->heard.empty());
  a->setFloat("Speed", 2);
  EXPECT_TRUE(a->play("Idle"));
  // An unknown name returns false and enters nothing, which is why no list below has an entry for
  // it.
  EXPECT_FALSE(a->play("Fly"));
  EXPECT_EQ(idle->heard, std::vector<std::string>{"Idle@2.000000"});
  EXPECT_EQ(any->heard, (std::vector<std::string>{"Run@1.000000", "Idle@2.000000"}));
  EXPECT_EQ(raised, (std::vector<std::string>{"Run", "Idle"}));
  run->setEnabled(false);
  a->play("Run");
  EXPECT_EQ(run->heard.size(), 1u) << "a disabled hook hears nothing";
}

TEST_F(AnimatorTest, AStateWithADurationMovesOnToItsNextState) {
  Animator* a = animator({{"Blink", 0.5f, "Open"}, {"Open", 1, "Blink"}, {"Stay", 0, ""}});
  EnterSpy* blink = spy(*a, "Blink");
  frames(1);
  EXPECT_EQ(a->currentState(), "Blink");
  // At 60 frames a second Blink's 0.5 s take 30 frames, so 35 end inside Open. Open's 60 frames
  // are then over by frame 95, well before the second Blink ends.
  frames(35);
  EXPECT_EQ(a->currentState(), "Open");
  frames(60);
  EXPECT_EQ(a->currentState(), "Blink");
  EXPECT_EQ(blink->heard.size(), 2u);
  a->play("Stay");
  // A duration of 0 means the state never moves on by itself.
  frames(200);
  EXPECT_EQ(a->currentState(), "Stay");
}

TEST_F(AnimatorTest, BadNamesAreReportedOnceAndChangeNothing) {
  Animator* a = animator({{"Idle", 1, "Nowhere"}, {"Run", 0, ""}}, "Missing");
  frames(1);
  EXPECT_TRUE(log.contains("Animator on 'Rig': the initial state 'Missing' is not one of its states; it starts in 'Idle'"));
  EXPECT_TRUE(log.contains("Animator on 'Rig': state 'Idle' moves on to 'Nowhere', which is not one of its states; it stays"));
  EXPECT_EQ(a->currentState(), "Idle");
  // One and a half seconds, past Idle's duration of 1: with no valid next state it stays.
  frames(90);
  EXPECT_EQ(a->currentState(), "Idle");
  a->setFloat("Sped", 3);
  a->setFloat("Sped", 4);
  // Two calls with the same unknown name give one warning. The state messages above are not in
  // this count, so they are logged at another level.
  EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
  EXPECT_FALSE(a->hasParameter("Sped"));
  EXPECT_EQ(a->getFloat("Sped"), 0);
  EXPECT_EQ(a->getFloat("Speed"), 1);
}

}  // namespace
