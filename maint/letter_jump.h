// Stand-in for the shared letter jump until it reaches common/.
#pragma once

#include <functional>
#include <string_view>

namespace ql3 {

using ItemText = std::function<std::string_view(int item)>;
int JumpLetter(int key);
int FindFirstLetter(const ItemText& item, int count, int letter, int from, int wrapTo);
int FindHotLetter(const ItemText& item, int count, int key);

}  // namespace ql3
