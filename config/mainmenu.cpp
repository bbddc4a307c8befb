// The main menu: a bar over the logo, the three editors, the next logo and
// the way out, which always writes QL30.CFG back.
#include <string>
#include <vector>

#include "bottomline.h"
#include "menubar.h"
#include "ql3cfg.h"

namespace ql3 {

namespace {

// One item of the bar: its name, its help line, the screen its editor
// works on and what it runs (the way out when null). The logo comes back
// after every item.
struct MainMenuItem {
  const char* name;
  const char* help;  // nullptr: the logo's help, which names the logo to come
  Slot screen;       // shown before the action; kSlotLogo: nothing before it
  void (*action)(CfgProgram&);
  bool needsMouse = false;  // without a mouse the item does nothing
};

const MainMenuItem kMainMenu[] = {
    {"PreFlight CheckList", "Tell Chief how to set this sucker up so she don't break up",
     kSlotParams, ParamsEditor},
    {"The Crayola(tm) Box", "Specify exotic QL3 Shades, Hues, colorific, & cosmetic stuff",
     kSlotColours, ColourEditor},
    {"DisneyLand(tm)", "Specify strategic rodent options & other mousy stuff", kSlotMouse,
     MouseEditor, true},
    {"Logo", nullptr, kSlotLogo, NextLogo},
    {"Farewell", "Warp away into the sunset, or return to DOS", kSlotLogo, nullptr},
};

MenuBarLook Look(const UiColours& ui) {
  return {ui.barItem, ui.barCurrent, ui.help, ui.hotItem, ui.hotCurrent};
}

}  // namespace

void MainMenu(CfgProgram& p) {
  std::vector<std::string> names;
  for (const MainMenuItem& item : kMainMenu) names.push_back(item.name);
  for (;;) {
    std::vector<std::string> helps;
    for (const MainMenuItem& item : kMainMenu) helps.push_back(item.help ? item.help : LogoHelp(p));
    int choice = MenuBar(p.con, names, helps, p.menuChoice, 1, Look(p.ui));
    const MainMenuItem* item = choice > 0 ? &kMainMenu[choice - 1] : nullptr;
    if (item != nullptr) p.menuChoice = choice;
    if (item == nullptr || item->action == nullptr) {
      if (SaveSettings(p)) return;
      p.slots.Show(p.con, kSlotLogo);
      continue;
    }
    if (item->needsMouse && !p.display.mousePresent) continue;
    if (item->screen != kSlotLogo) p.slots.Show(p.con, item->screen);
    item->action(p);
    p.slots.Show(p.con, kSlotLogo);
  }
}

}  // namespace ql3
