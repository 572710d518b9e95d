#include "game/devtools/UAConsole.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/devtools/AssertAttribute.h"
#include "game/devtools/ConsoleSlider.h"
#include "game/devtools/FieldInfoCache.h"
#include "game/devtools/MethodInfoCache.h"

// The mark on Enabled demands false; AssertionCheck reads it from this table.
const eng::TypeInfo& UAConsole::staticType() {
  static const eng::TypeInfo& t = eng::describe<UAConsole>("UAConsole")
                                      .base<eng::Component>()
                                      .order(-100)
                                      .field<&UAConsole::Enabled>(AssertAttribute(AssertionConditionType::False))
                                      .field<&UAConsole::ConsoleCanvas>()
                                      .field<&UAConsole::InputBlocker>()
                                      .field<&UAConsole::ConsoleButton>()
                                      .field<&UAConsole::ConsoleSlider>()
                                      .method<&UAConsole::Show>()
                                      .done();
  return t;
}

void UAConsole::onBeforeFirstFrame() {
  // The canvas follows Enabled, while the blocker starts hidden either way and waits for the first
  // Show().
  if (ConsoleCanvas) ConsoleCanvas->object().setActive(Enabled);
  if (InputBlocker) InputBlocker->setActive(false);
  if (Enabled) findAllCommands();
}

void UAConsole::findAllCommands() {
  cache_.clear();
  for (eng::Component* c : eng::world().allComponents()) {
    const eng::TypeInfo& t = c->type();
    for (const eng::MethodInfo* m : t.methods()) {
      const ConsoleCommand* cmd = m->marker<ConsoleCommand>();
      if (!cmd || !cmd->IsMethod()) continue;
      cache_.push_back(std::make_unique<MethodInfoCache>(cmd->Name(), *cmd, c, m));
    }
    for (const eng::FieldInfo* f : t.fields()) {
      const ConsoleCommand* cmd = f->marker<ConsoleCommand>();
      if (!cmd || cmd->IsMethod()) continue;
      if (f->kind != eng::FieldKind::Float || !f->set) {
        // Its slider would read 0.00 and then show values that never reach the member.
        eng::Log::error("console slider \"" + cmd->Name() + "\": " + t.name() + "." + f->name +
                        " is not a float field the console can write; it gets no slider");
        continue;
      }
      cache_.push_back(std::make_unique<FieldInfoCache>(cmd->Name(), *cmd, c, f));
    }
  }
  cacheBuilt_ = true;
  // Says in the debug log that the console is live and what its keys are.
  std::string list;
  for (auto& entry : cache_)
    list += (list.empty() ? "" : ", ") + entry->Name + (entry->Command.Key().empty() ? "" : " (" + entry->Command.Key() + ")");
  eng::Log::debug("Developer console: " + std::to_string(cache_.size()) + " commands: " + list);
}

void UAConsole::Show() {
  if (!object().activeInHierarchy() || !Enabled) return;
  consoleVisible_ = !consoleVisible_;
  if (ConsoleCanvas) ConsoleCanvas->object().setActive(true);
  // The controls are children of the blocker, so switching it shows or hides them together, while
  // the canvas stays active.
  if (InputBlocker) InputBlocker->setActive(consoleVisible_);
  // Without this guard each call would clone another full set of controls.
  if (inited_) return;
  buildControls();
  inited_ = true;
}

void UAConsole::buildControls() {
  eng::World& w = eng::world();
  eng::SceneObject* parent = InputBlocker.get();
  // Controls stack downward from where the first one's template stands, in cache order. A row is
  // the control with everything drawn around it (a slider's name sits above its track), and rows
  // differ in height, so each goes a gap below the whole of the one before.
  std::optional<float> nextTop;
  auto place = [&nextTop](eng::SceneObject* o) {
    auto* rect = o->get<eng::RectTransform>();
    if (!rect) return;
    // The control's own rectangle is among its parts, so both ends are set.
    float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    for (eng::RectTransform* part : o->getAllInChildren<eng::RectTransform>()) {
      const eng::Rect r = part->worldRect();
      bottom = std::min(bottom, r.yMin());
      top = std::max(top, r.yMax());
    }
    if (nextTop) {
      const float shift = *nextTop - top;
      rect->anchoredPosition.y += shift;
      bottom += shift;
    }
    nextTop = bottom - 16.0f;
  };
  for (auto& entry : cache_) {
    CommandInfoCache* e = entry.get();
    if (dynamic_cast<MethodInfoCache*>(e)) {
      if (!ConsoleButton) {
        eng::Log::error("UAConsole on '" + object().name() + "' has no button template");
        continue;
      }
      eng::SceneObject* o = w.clone(*ConsoleButton, parent);
      o->setActive(true);
      place(o);
      if (auto* label = o->getInChildren<eng::Text>()) label->text = e->Name;
      if (auto* button = o->getInChildren<eng::Button>()) button->clicked.subscribe(eng::ListenerKey::token(e), [e] { e->Invoke(); });
    } else {
      if (!ConsoleSlider) {
        eng::Log::error("UAConsole on '" + object().name() + "' has no slider template");
        continue;
      }
      eng::SceneObject* o = w.clone(*ConsoleSlider, parent);
      o->setActive(true);
      place(o);
      auto* view = o->getInChildren<::ConsoleSlider>();
      if (!view) continue;
      eng::Value current = e->GetValue();
      float value = std::holds_alternative<float>(current) ? std::get<float>(current) : 0.0f;
      const ConsoleCommand& cmd = e->Command;
      view->Set(e->Name, value, cmd.MinValue(), cmd.MaxValue());
      view->SetValue(value);
      eng::Ref<::ConsoleSlider> viewRef(view);
      if (view->Slider) {
        view->Slider->valueChanged.subscribe(eng::ListenerKey::token(e), [e, viewRef](float x) {
          ::ConsoleSlider* v = viewRef.get();
          if (!v) return;
          v->SetValue(x);
          e->SetValue(x);
          v->Set(e->Name, x, e->Command.MinValue(), e->Command.MaxValue());
        });
      }
    }
  }
}

void UAConsole::onFrame() {
  if (!Enabled || !cacheBuilt_) return;
  eng::Input& in = eng::world().input();
  // The blocker covers the whole game while the console is open; a desktop player expects the
  // usual key to get out of it.
  if (consoleVisible_ && in.keyWentDown("Escape")) Show();
  for (auto& entry : cache_) {
    const std::string& key = entry->Command.Key();
    if (key.empty()) continue;
    if (!eng::Input::isKeyName(key)) {
      // A misspelt key would otherwise fail every frame; say it once and let the other keys work.
      if (badKeysReported_.insert(key).second)
        eng::Log::error("console command \"" + entry->Name + "\": \"" + key + "\" is not a key name");
      continue;
    }
    if (in.keyWentDown(key)) entry->Invoke();
  }
}
