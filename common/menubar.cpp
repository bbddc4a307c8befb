// MenuBar: layout, drawing and keys of the one-line menu.
#include "menubar.h"

#include "readkey.h"
#include "strutil.h"

namespace ql3 {

namespace {

// One item's bar line (0 for the first) and the column of its leading blank.
struct Place {
  int line = 0, col = 1;
};

// Item i (0-based) starts at column 1 or two columns after the previous
// one's text; an item whose trailing blank would reach column 79 opens a
// new line.
std::vector<Place> Layout(const std::vector<std::string>& items, int count) {
  std::vector<Place> at;
  Place p;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      // Each item is drawn as " text ", so the next item starts at the previous start + length +
      // 2. For example, "File" at column 1 covers 1..6, and the next item starts at 7.
      p.col = at.back().col + int(items[size_t(i - 1)].size()) + 2;
      // The trailing blank falls at col + length + 1. At column 70 a 7-character item ends at 78
      // and stays; an 8-character one would reach 79 and wraps to column 1 of the next line.
      if (p.col + int(items[size_t(i)].size()) + 1 >= 79) {
        ++p.line;
        p.col = 1;
      }
    }
    at.push_back(p);
  }
  return at;
}

// The count runs to the last non-empty item, so empty items before it keep their places while
// trailing ones are dropped. For example, {"A", "", "B", ""} gives 3.
int ItemCount(const std::vector<std::string>& items) {
  int n = 0;
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i].empty()) n = int(i) + 1;
  return n;
}

void Draw(Console& con, const std::vector<std::string>& items, const std::vector<std::string>& helps,
          const std::vector<Place>& at, int cur, int row, const MenuBarLook& look) {
  int cols = con.Cols();
  con.WriteText(row, 1, std::string(size_t(cols), ' '), look.item);
  con.WriteText(row + 1, 1, std::string(size_t(cols), ' '), look.help);
  // Both rows were blanked above, so drawing only the current item's line leaves nothing of a
  // longer line shown before.
  const int line = at[size_t(cur - 1)].line;
  for (size_t i = 0; i < at.size(); ++i) {
    if (at[i].line != line) continue;
    const bool isCur = int(i) + 1 == cur;
    const std::string& text = items[i];
    con.WriteText(row, at[i].col, " " + text + " ", isCur ? look.current : look.item);
    // The first character is the hot letter, redrawn in the hot colour; an empty item has none.
    if (!text.empty())
      con.WriteChar(row, at[i].col + 1, uint8_t(text[0]), isCur ? look.hotCurrent : look.hot);
  }
  // `helps` may be shorter than `items`; an item without help gets a lone blank, padded so the
  // whole row is overwritten.
  std::string help = size_t(cur - 1) < helps.size() ? " " + helps[size_t(cur - 1)] : " ";
  help.resize(size_t(cols), ' ');
  con.WriteText(row + 1, 1, help, look.help);
}

// The item after `cur` (wrapping) whose first character is `letter`, or 0.
int NextWithLetter(const std::vector<std::string>& items, int count, int cur, int letter) {
  for (int k = 1; k <= count; ++k) {
    // The search starts one past `cur` and wraps, so `cur` itself is tried last. With count 3 and
    // cur 2, the order is 3, 1, 2.
    int i = (cur - 1 + k) % count + 1;
    const std::string& t = items[size_t(i - 1)];
    if (!t.empty() && FoldUpper(int(uint8_t(t[0]))) == letter) return i;
  }
  return 0;
}

}  // namespace

int MenuBar(Console& con, const std::vector<std::string>& items,
            const std::vector<std::string>& helps, int choice, int row, const MenuBarLook& look) {
  const int count = ItemCount(items);
  if (count == 0) return 0;
  const std::vector<Place> at = Layout(items, count);
  // A starting choice outside 1..count falls back to item 1.
  int cur = choice < 1 || choice > count ? 1 : choice;
  KeyReader rd;
  for (;;) {
    Draw(con, items, helps, at, cur, row, look);
    int k = ReadKey(con, rd);
    int picked = 0;
    switch (k) {
      case key::kHome: cur = 1; continue;
      case key::kEnd: cur = count; continue;
      case key::kLeft: cur = cur == 1 ? count : cur - 1; continue;
      case key::kRight: cur = cur == count ? 1 : cur + 1; continue;
      case key::kEnter: return cur;
      case key::kEsc:
      case kMouseSecondary: return 0;
      case kMousePrimary:
        // A click counts only on the bar row, from the column after an item's leading blank to its
        // last text column, and only for items on the line now shown. The blanks between items
        // pick nothing.
        if (rd.row != row) continue;
        for (int i = 1; i <= count; ++i) {
          const Place& p = at[size_t(i - 1)];
          int last = p.col + int(items[size_t(i - 1)].size());
          if (p.line == at[size_t(cur - 1)].line && rd.col >= p.col + 1 && rd.col <= last) picked = i;
        }
        break;
      default:
        // Other keys below 256 search by first letter; a letter no item starts with leaves
        // `picked` at 0, and the loop redraws and reads again.
        if (k > 0 && k < 256) picked = NextWithLetter(items, count, cur, k);
        break;
    }
    if (picked == 0) continue;
    cur = picked;
    Draw(con, items, helps, at, cur, row, look);
    con.PauseUnlessInput(6);  // the choice shows; a key typed on ends it
    return cur;
  }
}

}  // namespace ql3
