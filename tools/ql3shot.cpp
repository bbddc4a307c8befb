// ql3shot: runs a program on the headless console with scripted input and
// writes the screen it ends on as an SVG picture, so the documentation's
// screenshots are made by the programs themselves.
//
//   ql3shot ql3|ql3cfg OUTPUT.svg [SCRIPT] [-- ARGS...]
//   ql3shot --picture SOURCE.pic OUTPUT.svg
//
// The home is the QL3 environment variable's (as for the programs). The
// script is a list of words: <Enter> <Esc> <Tab> <Up> <Down> <Left> <Right>
// <Home> <End> <Space> <Alt+X>, click:ROW,COL, wait:TICKS, or text typed
// as it stands.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless.h"
#include "picsource.h"
#include "ql3cfg.h"
#include "screenshot.h"
#include "selector.h"
#include "sysfile.h"

namespace {

using namespace ql3;

bool Script(HeadlessBackend& hb, const std::string& script) {
  static const std::map<std::string, int> kKeys{
      {"<Enter>", key::kEnter}, {"<Esc>", key::kEsc},     {"<Tab>", key::kTab},
      {"<Up>", key::kUp},       {"<Down>", key::kDown},   {"<Left>", key::kLeft},
      {"<Right>", key::kRight}, {"<Home>", key::kHome},   {"<End>", key::kEnd},
      {"<Space>", ' '}};
  std::istringstream in(script);
  std::string w;
  while (in >> w) {
    int row = 0, col = 0;
    if (auto it = kKeys.find(w); it != kKeys.end()) {
      hb.Key(it->second);
    } else if (w.size() == 7 && w.rfind("<Alt+", 0) == 0) {
      hb.Key(key::AltLetter(w[5]), ShiftState{false, false, true, false});
    } else if (std::sscanf(w.c_str(), "click:%d,%d", &row, &col) == 2) {
      hb.Click(row, col);
    } else if (std::sscanf(w.c_str(), "wait:%d", &row) == 1) {
      hb.Wait(row);
    } else if (w[0] == '<') {
      std::fprintf(stderr, "ql3shot: unknown key %s\n", w.c_str());
      return false;
    } else {
      hb.Keys(w);
    }
  }
  return true;
}

int ShootPicture(const std::string& source, const std::string& output) {
  std::string error;
  auto pic = ReadPictureSource(source, &error);
  if (!pic) {
    std::fprintf(stderr, "ql3shot: %s\n", error.c_str());
    return 1;
  }
  Console con(std::make_unique<HeadlessBackend>());
  con.ShowImage(pic->data());
  con.SetBlinking(false);
  Frame f;
  f.screen = &con.screen();
  f.blinking = false;
  WriteWholeFile(output, ScreenSvg(f));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--picture") return ShootPicture(args[1], args[2]);
  if (args.size() < 2 || (args[0] != "ql3" && args[0] != "ql3cfg")) {
    std::fprintf(stderr, "usage: ql3shot ql3|ql3cfg OUTPUT.svg [SCRIPT] [-- ARGS...]\n"
                         "       ql3shot --picture SOURCE.pic OUTPUT.svg\n");
    return 2;
  }
  std::vector<std::string> progArgs;
  std::string script;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--") {
      progArgs.assign(args.begin() + long(i) + 1, args.end());
      break;
    }
    script += args[i] + " ";
  }
  auto* hb = new HeadlessBackend;
  Console con{std::unique_ptr<Backend>(hb)};
  if (!Script(*hb, script)) return 2;
  try {
    if (args[0] == "ql3") {
      RunSelector(con, progArgs);
    } else {
      RunConfig(con, progArgs);
    }
    std::fprintf(stderr, "ql3shot: the program ended before the script did\n");
    return 1;
  } catch (const ScriptExhausted&) {
  }
  con.Present();
  WriteWholeFile(args[1], ScreenSvg(hb->LastFrame()));
  return 0;
}
