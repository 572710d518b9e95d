#include "ReflectedSamples.h"

namespace samples {

const eng::TypeInfo& Inner::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<Inner>("SampleInner").field<&Inner::count>("count").field<&Inner::label>("label").done();
  return t;
}

const eng::TypeInfo& SampleAsset::staticType() {
  static const eng::TypeInfo& t = eng::describe<SampleAsset>("SampleAsset")
                                      .base<eng::Asset>()
                                      .field<&SampleAsset::power>("power")
                                      .field<&SampleAsset::next>("next")
                                      .done();
  return t;
}

const eng::TypeInfo& OtherAsset::staticType() {
  static const eng::TypeInfo& t = eng::describe<OtherAsset>("SampleOtherAsset").base<eng::Asset>().done();
  return t;
}

const eng::TypeInfo& Everything::staticType() {
  static const eng::TypeInfo& t = eng::describe<Everything>("SampleEverything")
                                      .base<eng::Component>()
                                      .field<&Everything::flag>("flag")
                                      .field<&Everything::i32>("i32")
                                      .field<&Everything::i64>("i64")
                                      .field<&Everything::f>("f")
                                      .field<&Everything::d>("d")
                                      .field<&Everything::s>("s")
                                      .field<&Everything::maybe>("maybe")
                                      .field<&Everything::mood>("mood")
                                      .field<&Everything::v2>("v2")
                                      .field<&Everything::v3>("v3")
                                      .field<&Everything::v4>("v4")
                                      .field<&Everything::color>("color")
                                      .field<&Everything::q>("q")
                                      .field<&Everything::obj>("obj")
                                      .field<&Everything::spy>("spy")
                                      .field<&Everything::asset>("asset")
                                      .field<&Everything::inner>("inner")
                                      .field<&Everything::inners>("inners")
                                      .field<&Everything::refs>("refs")
                                      .field<&Everything::ints>("ints")
                                      .hidden<&Everything::secret_>("secret")
                                      .property<&Everything::speed, &Everything::setSpeed>("speed")
                                      .property<&Everything::secret>("Secret")
                                      .done();
  return t;
}

void registerSamples() {
  Inner::staticType();
  SampleAsset::staticType();
  OtherAsset::staticType();
  Everything::staticType();
  test::HookSpy::registerTypes();
}

}  // namespace samples
