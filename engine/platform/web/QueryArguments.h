#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The page address's query as command-line arguments: "?autoplay&levels=3&seed=1" gives
/// {"--autoplay", "--levels", "3", "--seed", "1"}. Percent escapes and '+' are decoded; a key
/// written with underscores or dashes keeps its dashes ("idle-bot"); empty parts are skipped and an empty value ("autoplay=") leaves a flag.
std::vector<std::string> queryArguments(std::string_view query);

}  // namespace eng
