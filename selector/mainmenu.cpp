// The selector's browse commands as a table: the main menu's buttons with
// their keys and what each runs, then the commands that have keys only;
// where the buttons go on the browse screen, and their drawing, flash and
// click zones.
#include "command_table.h"
#include "selector.h"

namespace ql3 {

namespace {

// A command's rule: whether it is also taken while the tag-file list is up.
enum class InFileList { kNo, kYes };

using BrowseCommand = CommandRow<void (*)(Selector&), InFileList>;

// The buttons first, in their order on the menu.
const BrowseCommand kCommands[] = {
    {"new %T%agfile", 'T', {}, ChooseTagFile},
    {"%I%nsert new tag", 'I', {key::kIns}, InsertTag},
    {"%D%elete tag", 'D', {key::kDel}, DeleteTag},
    {"%E%dit tag", 'E', {}, EditTag},
    {"%B%eautify", 'B', {}, Beautify},
    {"tag%S%earch", 'S', {}, SearchTags},
    {"%L%ast tag", 'L', {}, ShowLastTag},
    {"%C%avolto", 'C', {}, Cavolto},
    {"%G%ruvo", 'G', {}, Gruvo},
    {"screensi%Z%e", 'Z', {}, ScreenSize},
    {"%Q%uit", 'Q', {}, CloseOrQuit},
    {nullptr, 'W', {}, PlayTune},
    {nullptr, key::kF9, {}, ChooseTuneFile},
    {nullptr, key::kEnter, {kMouseDoubleClick}, ChooseOrDeliver, InFileList::kYes},
    {nullptr, key::kEsc, {kMouseSecondary}, CloseOrQuit, InFileList::kYes},
};

const std::vector<MenuEntry>& Buttons() {
  static const std::vector<MenuEntry> buttons = ButtonsOf<BrowseCommand>(kCommands);
  return buttons;
}

const BrowseCommand* CommandOfKey(int key) { return RowOfKey<BrowseCommand>(kCommands, key); }

MenuGeometry Geometry(const Selector& s) { return MenuGeometry{3, s.menu.spacing, 11, {6}, 16}; }

}  // namespace

int MainMenuButtonRow(const Selector& s, int button) { return Geometry(s).Row(button); }

int MainMenuButtonOfKey(int key) { return MenuSlotOfKey(Buttons(), key); }

int MainMenuHotKey(int key) {
  int button = MenuSlotOfKey(Buttons(), key);
  return button > 0 ? Buttons()[size_t(button - 1)].hotKey : key;
}

bool RunBrowseCommand(Selector& s, int key) {
  const BrowseCommand* c = CommandOfKey(key);
  if (c == nullptr) return false;
  c->run(s);
  return true;
}

void RunMainMenuButton(Selector& s, int button) {
  for (const BrowseCommand& c : kCommands) {
    if (c.label != nullptr && --button == 0) {
      c.run(s);
      return;
    }
  }
}

bool TakenInFileList(int key) {
  const BrowseCommand* c = CommandOfKey(key);
  return c != nullptr && c->rule == InFileList::kYes;
}

void LayoutMenuZones(Selector& s) { s.menu.zones = MenuZones(Buttons(), Geometry(s)); }

void DrawMainMenu(Selector& s) {
  DrawMenu(s.con, Buttons(), Geometry(s), TagListScreen(s).ButtonColours());
}

void FlashButton(Selector& s, int button) {
  if (s.Param(kMenuFlash) == 0 || s.InTransform()) return;
  // A tool waiting for the run to end (--stdout) is not kept waiting while
  // the Quit button that ends it shows itself pressed.
  bool endsRun = button == int(Buttons().size()) && s.mode == BrowseMode::kTagList;
  if (endsRun && !s.start.effects) return;
  FlashMenuButton(s.con, Buttons(), Geometry(s), TagListScreen(s).ButtonColours(), button);
}

}  // namespace ql3
