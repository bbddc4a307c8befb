// A list's view kept while another list stands in its place in the tagline
// table: the search window, the tag-file list or the Hall of Frame.
#pragma once

#include <string>

namespace ql3 {

struct SavedView {
  int count = 0;
  int current = 1, top = 1;
  std::string title;
};

}  // namespace ql3
