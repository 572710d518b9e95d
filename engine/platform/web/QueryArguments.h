#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The page address's query as command-line arguments: "?fast&count=3&seed=1" gives
/// {"--fast", "--count", "3", "--seed", "1"}. Percent escapes and '+' are decoded; a key
/// written with underscores or dashes keeps its dashes ("dry-run"); empty parts are skipped and an empty value ("fast=") leaves a flag.
std::vector<std::string> queryArguments(std::string_view query);

}  // namespace eng
