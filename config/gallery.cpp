// The galleries: ready-made colour sets in 116-byte files in the home
// directory, listed in the set's own colours and loaded into the set being
// edited.
#include <algorithm>

#include "bottomline.h"
#include "crayola.h"
#include "list_picker.h"
#include "listwindow.h"
#include "ql3cfg.h"
#include "strutil.h"
#include "sysfile.h"

namespace ql3 {

namespace {

// File layout: a 31-byte title field, then 15 colours at 31, 16 EGA entries at 46, 48 DAC levels
// at 62 and 6 styles at 110; 110 + 6 = 116.
constexpr size_t kGalleryBytes = 116, kTitleWidth = 30;
constexpr size_t kBlockAt = 31, kStylesAt = 110;  // 0-based offsets in the file
const char kHelp[] =
    "  Select Gallery then  \xB3 <Enter> = Load Gallery \xB3 R = Restore \xB3 <Esc>=Exit  ";

const std::vector<Zone>& BottomLine() {
  // These zones line up with the three choices in kHelp; FindZone's result indexes kKeys in Click,
  // where 0 means no zone.
  static const std::vector<Zone> z{{25, 27, 25, 50}, {25, 52, 25, 64}, {25, 66, 25, 78}};
  return z;
}

// When there is no '/', find_last_of returns npos, and npos + 1 wraps to 0, so the whole string
// comes back.
std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Files that share a title are listed under their own names, so that each
// can be told from the others: the title cut to make room for "(NAME)".
void NameRepeatedTitles(std::vector<GalleryEntry>& gallery) {
  // Counting in a copy of the titles keeps the count right for later entries after earlier ones
  // have been renamed. For example, two files titled "Ocean" become "Ocean (name)", each padded to
  // 30 characters.
  std::vector<std::string> titles;
  for (const GalleryEntry& e : gallery) titles.push_back(e.title);
  for (GalleryEntry& e : gallery) {
    if (std::count(titles.begin(), titles.end(), e.title) < 2) continue;
    std::string name = " (" + BaseName(e.path) + ")";
    if (name.size() > kTitleWidth) name = name.substr(0, kTitleWidth);
    std::string title = TrimRight(e.title);
    title = title.substr(0, std::min(title.size(), kTitleWidth - name.size()));
    e.title = PadTo(title + name, kTitleWidth);
  }
}

void ReadList(CfgProgram& p) {
  CrayolaMemory& m = p.crayola;
  // Marked as read before the search, so an empty result is not searched for again in the same
  // run.
  m.galleryRead = true;
  const std::string& home = p.files.home.home;
  for (const std::string& name : ListMatches(GalleryPattern(home, p.display.adapter))) {
    // Bare names are joined to the home directory; a file whose title cannot be read is listed
    // with a blank title.
    std::string path = name.find('/') == std::string::npos ? home + name : name;
    auto head = ReadBytesAt(path, 1, kTitleWidth);
    m.gallery.push_back({path, PadTo(head ? *head : std::string(), kTitleWidth)});
  }
  NameRepeatedTitles(m.gallery);
}

struct GalleryView {
  GalleryView(CfgProgram& prog, SetWork& work) : p(prog), w(work) {}
  CfgProgram& p;
  SetWork& w;
  ListWindow win;
  ListLook look;
  PickerState st;
  std::vector<std::string> titles;
  // current and top are 1-based positions in the list; lastPct is set to -1 on every full draw.
  int current = 1, top = 1, lastPct = -1;

  int Colour(int item) const { return p.cfg.Colors[size_t(w.set)][size_t(item)] & 0xFF; }
  ScrollBar Bar() const {
    // The scroll bar uses the working styles' characters and three consecutive item colours
    // starting at the arrow colour.
    ScrollBarLook l{w.style[kUpArrowChar] & 0xFF, w.style[kDownArrowChar] & 0xFF,
                    w.style[kTrackChar] & 0xFF,   w.style[kThumbChar] & 0xFF,
                    Colour(kArrowColor),          Colour(kArrowColor + 1),
                    Colour(kArrowColor + 2)};
    ScrollBar b = win.Bar(l);
    b.shownAbove = 5;
    return b;
  }
  ScrollPosition Position() const { return {int(titles.size()), current, top}; }
};

void ShowList(GalleryView& g) {
  g.st.count = int(g.titles.size());
  int event = kPickDisplayOnly, row = g.win.ListRow(), col = g.win.ListCol();
  PickFromList(g.p.con, g.st, g.titles, g.current, g.top, event, g.look, row, col);
  g.Bar().UpdateThumb(g.p.con, g.Position(), g.lastPct, true);
}

void Draw(GalleryView& g) {
  Console& con = g.p.con;
  const int frame = g.w.style[kFrameStyle] & 0xFF;
  con.FillBox(5, 2, 24, 42, g.Colour(kWindowColor));
  g.win.top = 7;
  g.win.left = 6;
  g.win.right = 7 + int(kTitleWidth);
  // The window is never taller than the screen minus 12 rows or the number of files. Frame styles
  // above 10 are drawn without a frame.
  g.win.rows = std::min(con.Rows() - 12, int(g.titles.size()));
  g.win.frameStyle = frame > 10 ? 0 : frame;
  g.win.fillAttr = g.Colour(kTagColor);
  g.win.frameAttr = g.Colour(4);
  g.win.titleAttr = g.Colour(kLabelColor);
  g.win.Draw(con);
  g.win.DrawTitle(con, "QL3 Gallery");
  g.look = ListLook{g.Colour(kTagColor), g.Colour(kBarColor), g.win.rows, 0, 0, 0, false};
  con.WriteText(23, 12, " Le Real Quorlind ", g.Colour(kTagColor));
  con.FillBox(25, 1, 25, 80, g.p.ui.help);
  con.WriteText(25, 3, kHelp, g.p.ui.barItem);
  g.lastPct = -1;
  if (g.Bar().ShownFor(int(g.titles.size()))) g.Bar().Draw(con, g.Position(), g.lastPct);
  ShowList(g);
}

// Loads the current file into the set; false when it is not a gallery file.
bool Load(GalleryView& g) {
  CfgProgram& p = g.p;
  const std::string& path = p.crayola.gallery[size_t(g.current - 1)].path;
  // The length is checked before reading, and the read is checked again, so short, long or
  // unreadable files all end in the notice.
  auto bytes = FileLength(path) == long(kGalleryBytes) ? ReadFileBytes(path) : std::nullopt;
  if (!bytes || bytes->size() != kGalleryBytes) {
    p.con.TimedTone(1200, 15);
    // The tone alone says nothing with the sound off: the notice names the file.
    Notice(p.con, BaseName(path) + " is not a gallery file.  Press any key...", p.ui.bottom);
    return false;
  }
  auto at = [&](size_t i) { return int16_t(uint8_t((*bytes)[i])); };
  const size_t n = size_t(g.w.set);
  // Item i+1 comes from byte 31+i, EGA entry e from 46+e, and the DAC level c of entry e from
  // 62+3e+(c-1); entry 2's blue, for example, is at byte 70.
  for (size_t i = 0; i < size_t(kColourItemCount); ++i) p.cfg.Colors[n][i + 1] = at(kBlockAt + i);
  if (p.display.egaClass || p.display.vgaClass)
    for (size_t e = 0; e < kPaletteEntries; ++e) p.cfg.EgaPalette[n][e] = at(kBlockAt + 15 + e);
  if (p.display.vgaClass)
    for (size_t e = 0; e < kPaletteEntries; ++e)
      for (size_t c = 1; c <= 3; ++c) p.cfg.DacPalette[n][e][c] = at(kBlockAt + 31 + 3 * e + c - 1);
  for (size_t i = 0; i < size_t(kStyleCount); ++i) {
    p.cfg.Styles[n][i + 1] = at(kStylesAt + i);
    // Styles go into both cfg and the working copy so the preview and the gallery window use them
    // at once.
    g.w.style[i + 1] = at(kStylesAt + i);
  }
  // Loaded into the hardware so the next Draw shows the gallery's colours.
  LoadSetPalette(p, g.w.set);
  return true;
}

void Restore(GalleryView& g) {
  // The snapshot is replaced only when Gallery returns, so R undoes every load made during this
  // visit.
  RestoreSnapshot(g.p, g.w.set, g.w.snap);
  for (int i = 1; i <= kStyleCount; ++i) g.w.style[size_t(i)] = g.w.snap.styles[size_t(i)];
}

// A primary click outside the list rows: the scroll bar or row 25; the key
// it stands for.
int Click(GalleryView& g, int row, int col) {
  if (row == 25) {
    static const int kKeys[] = {0, key::kEnter, 'R', key::kEsc};
    return kKeys[FindZone(BottomLine(), row, col)];
  }
  // Only a click in the scroll bar's column does anything, and only while the bar is shown. The
  // hook redraws the list at each step of the bar, and the final position is copied back
  // afterwards.
  ScrollBar bar = g.Bar();
  if (col != bar.column || !bar.ShownFor(int(g.titles.size()))) return 0;
  ScrollPosition pos = g.Position();
  ScrollBarHooks hooks;
  hooks.arrowPause = 50;
  hooks.pauseInMs = true;
  hooks.showList = [&] {
    g.current = pos.current;
    g.top = pos.top;
    int event = kPickDisplayOnly, r = g.win.ListRow(), c = g.win.ListCol();
    PickFromList(g.p.con, g.st, g.titles, g.current, g.top, event, g.look, r, c);
  };
  bar.Click(g.p.con, row, col, pos, g.lastPct, hooks);
  g.current = pos.current;
  g.top = pos.top;
  return 0;
}

}  // namespace

std::string GalleryPattern(const std::string& home, int adapter) {
  return home + "???SET" + std::to_string(adapter) + ".*";
}

bool Gallery(CfgProgram& p, SetWork& w) {
  Console& con = p.con;
  con.WaitRelease();
  std::vector<uint8_t> saved;
  // The whole screen is saved because the gallery draws over the editor and gives it back on every
  // exit.
  con.SaveScreen(saved);
  if (!p.crayola.galleryRead) {
    ReadList(p);
    if (p.crayola.gallery.empty())
      Notice(con, "No matching gallery files found.  Press any key...", p.ui.bottom);
  }
  if (p.crayola.gallery.empty()) return false;
  GalleryView g(p, w);
  for (const GalleryEntry& e : p.crayola.gallery) g.titles.push_back(e.title);
  Draw(g);
  bool loaded = false;
  int event = 0;
  for (;;) {
    int row = g.win.ListRow(), col = g.win.ListCol();
    event = 0;
    PickFromList(con, g.st, g.titles, g.current, g.top, event, g.look, row, col);
    if (g.Bar().ShownFor(int(g.titles.size())))
      g.Bar().UpdateThumb(con, g.Position(), g.lastPct, false);
    // Event 0 means nothing happened, so the list is shown again without acting.
    if (event == 0) continue;
    if (event == kMousePrimary) event = Click(g, row, col);
    // Folded to upper case so that 'r' and 'v' also work.
    event = FoldUpper(event);
    if (event == key::kEnter || event == kMouseDoubleClick) {
      // A file that fails to load ends the visit.
      if (!Load(g)) break;
      loaded = true;
      Draw(g);
    } else if (event == 'R') {
      Restore(g);
      Draw(g);
    } else if (event == 'V') {
      Draw(g);
    } else if (event == key::kEsc || event == kMouseSecondary) {
      break;
    }
  }
  con.RestoreScreen(saved);
  // After a load the loaded set becomes the baseline for the change test and for a later R.
  if (loaded) w.snap = TakeSnapshot(p.cfg, w.set);
  return loaded;
}

}  // namespace ql3
