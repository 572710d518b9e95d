/*
 * Registers the message font options as a value type without a base, so they can appear as a field
 * of ProtoUIManager.
 */
#include "game/ui/protoui/ProtoUIFontOptions.h"

#include "engine/core/Type.h"

const eng::TypeInfo& ProtoUIFontOptions::staticType() {
  static const eng::TypeInfo& t = eng::describe<ProtoUIFontOptions>("ProtoUIFontOptions")
                                      .field<&ProtoUIFontOptions::size>()
                                      .field<&ProtoUIFontOptions::color>()
                                      .done();
  return t;
}
