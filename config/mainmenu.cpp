// The main menu: a bar over the logo, the three editors, the next logo and
// the way out, which always writes QL30.CFG back.
#include <string>
#include <vector>

#include "bottomline.h"
#include "menubar.h"
#include "ql3cfg.h"

namespace ql3 {

namespace {

enum MenuItem { kMenuEsc = 0, kMenuParams = 1, kMenuColours = 2, kMenuMouse = 3, kMenuLogo = 4,
                kMenuFarewell = 5 };

const std::vector<std::string> kItems{"PreFlight CheckList", "The Crayola(tm) Box", "DisneyLand(tm)",
                                      "Logo", "Farewell"};

std::vector<std::string> Helps(const CfgProgram& p) {
  return {"Tell Chief how to set this sucker up so she don't break up",
          "Specify exotic QL3 Shades, Hues, colorific, & cosmetic stuff",
          "Specify strategic rodent options & other mousy stuff", LogoHelp(p),
          "Warp away into the sunset, or return to DOS"};
}

MenuBarLook Look(const UiColours& ui) {
  return {ui.barItem, ui.barCurrent, ui.help, ui.hotItem, ui.hotCurrent};
}

}  // namespace

void MainMenu(CfgProgram& p) {
  for (;;) {
    int choice = MenuBar(p.con, kItems, Helps(p), p.menuChoice, 1, Look(p.ui));
    if (choice != kMenuEsc) p.menuChoice = choice;
    switch (choice) {
      case kMenuEsc:
      case kMenuFarewell:
        if (SaveSettings(p)) return;
        break;
      case kMenuLogo:
        NextLogo(p);
        break;
      case kMenuParams:
        p.slots.Show(p.con, kSlotParams);
        ParamsEditor(p);
        break;
      case kMenuColours:
        p.slots.Show(p.con, kSlotColours);
        ColourEditor(p);
        break;
      case kMenuMouse:
        if (!p.display.mousePresent) continue;
        p.slots.Show(p.con, kSlotMouse);
        MouseEditor(p);
        break;
    }
    p.slots.Show(p.con, kSlotLogo);
  }
}

}  // namespace ql3
