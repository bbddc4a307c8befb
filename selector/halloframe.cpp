// Frames from the frame file: F builds a framed line from every definition
// and shows them all in the Hall of Frame, where the user picks one; F8
// steps to the next frame file of the tag directory.
#include "cfgnames.h"
#include "selector.h"
#include "strutil.h"
#include "sysfile.h"

namespace ql3 {

namespace {

const char kHallTitle[] = "The Quorlind Hall of Frame";

struct FramedLines {
  std::vector<std::string> lines;
  int partials = 0;
};

FramedLines FrameAll(Selector& s, const std::string& path, const std::string& text) {
  FramedLines f;
  int index = 0;
  bool last = false;
  while (!last) {
    int before = index;
    std::string out;
    bool partial = false;
    FRAMER(s.transform.framer, path, text, out, index, last, partial);
    if (index == before) break;  // the file holds no definition
    if (partial)
      ++f.partials;
    else
      f.lines.push_back(out);
  }
  return f;
}

void OpenHall(Selector& s, const FramedLines& f) {
  TransformState& t = s.transform;
  TagTable& tags = s.tags;
  HallOfFrameCopy& h = t.hall;
  h.data = tags.data;
  h.view = SaveView(s);
  int n = int(f.lines.size());
  size_t need = size_t(n + 2) * kTagWidth;
  if (tags.data.size() < need) tags.data.resize(need, ' ');
  for (int i = 1; i <= n; ++i) tags.SetRecord(i, f.lines[size_t(i - 1)]);
  tags.count = n;
  s.current = s.top = 1;
  std::string title = kHallTitle;
  if (f.partials > 0) title += " (partial)";
  tags.title = std::string(size_t(25 - int(title.size()) / 2), ' ') + title;
  s.mode = BrowseMode::kHallOfFrame;
  TagListScreen(s).ClearPanel(s.con, s.con.Rows());
  s.lastPct = -1;
  DrawBrowseScreen(s);
}

void CloseHall(Selector& s) {
  TransformState& t = s.transform;
  HallOfFrameCopy& h = t.hall;
  s.tags.data = std::move(h.data);
  h.data.clear();
  RestoreView(s, h.view);
  s.mode = BrowseMode::kTransformMenu;
  s.lastPct = -1;
}

}  // namespace

void FrameTagline(Selector& s) {
  TransformState& t = s.transform;
  t.hall.wasFramed = t.FramedFlag;
  if (t.FramedFlag) {
    // Frames are always built on the tagline without its frame.
    t.hall.framedText = t.WorkingText;
    t.WorkingText = t.UnframedText;
  }
  if (t.WorkingText.size() >= 48) {
    Message(s, " Tagline too long, unsuitable for framing. ", 24);
    return;
  }
  std::string path = t.framePath.empty() ? "" : ResolvePath(t.framePath);
  if (path.empty() || FileLength(path) < 0) {
    MessageWait(s, ShownName(t.framePath) + " frame definition file not found ");
    return;
  }
  FramedLines f = FrameAll(s, path, t.WorkingText);
  if (f.lines.empty()) {
    Message(s, " Invalid/Empty frame file or can't frame this tagline ", 36);
    return;
  }
  OpenHall(s, f);
}

bool HallOfFrameEvent(Selector& s, int ev) {
  TransformState& t = s.transform;
  if (ev == key::kEnter || ev == kMouseDoubleClick) {
    s.con.WaitRelease();
    std::string framed = s.tags.Record(s.current);
    if (s.shiftHeld) {
      // Delivered as it is; the tagline list itself is put back so that
      // nothing of the Hall can reach the tag file.
      t.result = framed;
      CloseHall(s);
      return true;
    }
    t.UnframedText = t.WorkingText;
    CloseHall(s);
    DrawBrowseScreen(s);
    s.tags.SetRecord(s.current, framed);
    t.FramedFlag = true;
    s.redraw = true;
    return false;
  }
  if (ev == key::kEsc || ev == kMouseSecondary) {
    if (t.hall.wasFramed) t.WorkingText = t.hall.framedText;
    CloseHall(s);
    DrawBrowseScreen(s);
  }
  return false;
}

void NextFrameFile(Selector& s) {
  TransformState& t = s.transform;
  t.framePath = NextFrameFile(t.frameFiles, s.tagDir);
  if (t.framePath.empty()) return;
  Message(s, " " + ShownName(t.framePath) + " ", 36);
  // A name the configuration cannot hold is used for this run only.
  std::optional<std::string> base =
      RecordableBaseName(t.framePath, s.tagDir, ".FRM", kFileBaseNameWidth);
  if (base) s.cfg.FrameFileName = *base;
  s.configChanges.frameFile = base.has_value();
}

}  // namespace ql3
