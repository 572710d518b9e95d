#pragma once

/// Puts a model's field (or a property with a setter) into the model's save file. It is placed in
/// the member's reflection table: `.field<&GameModel::Money>(SaveMeAttribute{})`.
struct SaveMeAttribute {};
