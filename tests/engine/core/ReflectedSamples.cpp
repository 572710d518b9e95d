/*
 * Builds the type descriptions of the sample classes. Each staticType runs its chain from describe
 * to done on the first call and keeps the result in a static reference, so later calls return the
 * same description. registerSamples makes those calls for tests that need the types known up
 * front.
 */
#include "ReflectedSamples.h"

#include "engine/core/Type.h"

namespace samples {

const eng::TypeInfo& Inner::staticType() {
  static const eng::TypeInfo& t = eng::describe<Inner>("SampleInner").field<&Inner::count>().field<&Inner::label>().done();
  return t;
}

const eng::TypeInfo& SampleAsset::staticType() {
  // next points to another SampleAsset, so the description includes a field that refers to the
  // class's own type.
  static const eng::TypeInfo& t =
      eng::describe<SampleAsset>("SampleAsset").base<eng::Asset>().field<&SampleAsset::power>().field<&SampleAsset::next>().done();
  return t;
}

const eng::TypeInfo& OtherAsset::staticType() {
  // It shares only the base with SampleAsset, so an instance does not fit a field such as
  // Everything::asset.
  static const eng::TypeInfo& t = eng::describe<OtherAsset>("SampleOtherAsset").base<eng::Asset>().done();
  return t;
}

const eng::TypeInfo& Everything::staticType() {
  // Naming the private secret_ works because this is a member function. That value is listed
  // twice, as the hidden "secret" and, through its getter alone, as the property "Secret"; speed
  // has both getter and setter. i32AtCreation is not listed, so the description does not cover it.
  static const eng::TypeInfo& t = eng::describe<Everything>("SampleEverything")
                                      .base<eng::Component>()
                                      .field<&Everything::flag>()
                                      .field<&Everything::i32>()
                                      .field<&Everything::i64>()
                                      .field<&Everything::f>()
                                      .field<&Everything::d>()
                                      .field<&Everything::s>()
                                      .field<&Everything::maybe>()
                                      .field<&Everything::mood>()
                                      .field<&Everything::v2>()
                                      .field<&Everything::v3>()
                                      .field<&Everything::v4>()
                                      .field<&Everything::color>()
                                      .field<&Everything::q>()
                                      .field<&Everything::obj>()
                                      .field<&Everything::spy>()
                                      .field<&Everything::asset>()
                                      .field<&Everything::inner>()
                                      .field<&Everything::inners>()
                                      .field<&Everything::refs>()
                                      .field<&Everything::ints>()
                                      .hidden<&Everything::secret_>("secret")
                                      .property<&Everything::speed, &Everything::setSpeed>()
                                      .property<&Everything::secret>("Secret")
                                      .done();
  return t;
}

// Call this before reading files that name these types. The returned descriptions are dropped,
// since making them is what counts.
void registerSamples() {
  Inner::staticType();
  SampleAsset::staticType();
  OtherAsset::staticType();
  Everything::staticType();
  test::HookSpy::registerTypes();
}

}  // namespace samples
