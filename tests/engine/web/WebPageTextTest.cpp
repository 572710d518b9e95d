// The browser platform's text handling that needs no browser: the page address's query as
// program options and the keyboard's codes as the engine's key names.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/web/QueryArguments.h"
#include "engine/platform/web/WebKeyNames.h"

namespace {

using Args = std::vector<std::string>;

TEST(QueryArgumentsTest, QueryBecomesTheCommandLine) {
  struct Case {
    const char* query;
    Args args;
  };
  const Case cases[] = {
      {"?autoplay&levels=3&seed=1", {"--autoplay", "--levels", "3", "--seed", "1"}},
      {"", {}},
      {"?", {}},
      // Empty parts and a lone '=' name nothing.
      {"?&&levels=2&&=5", {"--levels", "2"}},
      // An empty value leaves a flag rather than an empty argument the parser would reject.
      {"?autoplay=&frames=10", {"--autoplay", "--frames", "10"}},
      {"?idle_bot&screen=shop", {"--idle-bot", "--screen", "shop"}},
      {"?data-dir=%2Fdata%2Fa+b", {"--data-dir", "/data/a b"}},
      // A fragment is not part of the query; a broken escape stays as written for the parser to name.
      {"?seed=7#top", {"--seed", "7"}},
      {"?seed=%zz1", {"--seed", "%zz1"}},
      {"?seed=5%", {"--seed", "5%"}},
      {"?seed=-4", {"--seed", "-4"}},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::queryArguments(c.query), c.args) << c.query;
}

TEST(WebKeyNamesTest, BrowserCodesMapToTheEngineKeys) {
  const std::pair<const char*, const char*> cases[] = {
      {"KeyA", "A"},
      {"KeyZ", "Z"},
      {"Digit0", "0"},
      {"Digit9", "9"},
      {"Space", "Space"},
      {"Escape", "Escape"},
      {"Enter", "Return"},
      {"NumpadEnter", "Return"},
      {"ArrowLeft", "Left"},
      {"ArrowDown", "Down"},
      {"Backquote", "BackQuote"},
      {"F6", "F6"},
      // Not keys of the engine: left unnamed, so the platform ignores them.
      {"Keya", ""},
      {"KeyAB", ""},
      {"Digit", ""},
      {"F7", ""},
      {"ShiftLeft", ""},
      {"", ""},
  };
  for (auto [code, name] : cases) {
    EXPECT_EQ(eng::webKeyName(code), name) << code;
    if (*name) {
      EXPECT_TRUE(eng::Input::isKeyName(name)) << name << " is not a key the input knows";
    }
  }
}

}  // namespace
