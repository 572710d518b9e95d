#pragma once

/// Builds the reflection tables of the shop: the item and inventory models, the shop controller
/// and the views of the shop screen with their layout helpers.
void registerShopTypes();
