#pragma once

namespace eng {

/// Enumerations used in reflected fields name their members by specialising this: a `typeName`
/// and an array of `names` in the order of the values.
template <class E>
struct EnumNames;

}  // namespace eng
