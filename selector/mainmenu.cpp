// The selector's main menu: its buttons as a table, where they go on the
// browse screen, and their drawing, flash and click zones.
#include "menu_table.h"
#include "selector.h"

namespace ql3 {

namespace {

// Insert runs the editor in insert mode: its command is E.
const std::vector<MenuEntry> kMainMenu = {
    {"new %T%agfile", 'T', {}, 'T'},      {"%I%nsert new tag", 'I', {key::kIns}, 'E'},
    {"%D%elete tag", 'D', {key::kDel}, 'D'}, {"%E%dit tag", 'E', {}, 'E'},
    {"%B%eautify", 'B', {}, 'B'},         {"tag%S%earch", 'S', {}, 'S'},
    {"%L%ast tag", 'L', {}, 'L'},         {"%C%avolto", 'C', {}, 'C'},
    {"%G%ruvo", 'G', {}, 'G'},            {"screensi%Z%e", 'Z', {}, 'Z'},
    {"%Q%uit", 'Q', {}, 'Q'}};

MenuGeometry Geometry(const Selector& s) { return MenuGeometry{3, s.spacing, 11, {6}, 16}; }

MenuColours Colours(const Selector& s) {
  return MenuColours{(s.colour[kWindowColor] >> 4) & 15, s.colour[kMenuColor],
                     s.colour[kMenuHotColor]};
}

}  // namespace

int MainMenuButtonRow(const Selector& s, int button) { return Geometry(s).Row(button); }

int MainMenuButtonOfKey(int key) { return MenuSlotOfKey(kMainMenu, key); }

int MainMenuHotKey(int key) {
  int button = MenuSlotOfKey(kMainMenu, key);
  return button > 0 ? kMainMenu[size_t(button - 1)].hotKey : key;
}

int MainMenuCommand(int button) { return kMainMenu[size_t(button - 1)].command; }

void LayoutMenuZones(Selector& s) { s.menuZones = MenuZones(kMainMenu, Geometry(s)); }

void DrawMainMenu(Selector& s) { DrawMenu(s.con, kMainMenu, Geometry(s), Colours(s)); }

void FlashButton(Selector& s, int button) {
  if (s.Param(kMenuFlash) == 0 || s.transformActive) return;
  // A tool waiting for the run to end (--stdout) is not kept waiting while
  // the Quit button that ends it shows itself pressed.
  bool endsRun = button == int(kMainMenu.size()) && s.searchCount == 0 && !s.fileListShown;
  if (endsRun && !s.effects) return;
  FlashMenuButton(s.con, kMainMenu, Geometry(s), Colours(s), button);
}

}  // namespace ql3
