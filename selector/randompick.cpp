// Cavolto, the random pick, and Gruvo, who picks and then types a few
// transform keys of his own choosing.
#include "gadgets.h"

namespace ql3 {

namespace {

const char kNoGamble[] = " Hey! We no gamble here! ";
const char kYouRang[] = " You rang?  I pick a good one for you! ";
const char kHandsOff[] = "Keepa your hands off Gruvo!";
const char kAskedForIt[] = " OK, You asked for it! ";

// Random buttons with high chirps, then the Cavolto button three times with
// a low one, and the announcement.
void Fanfare(Selector& s, Random& rng) {
  Console& con = s.con;
  int n = 6 + rng.Next(6);
  for (int i = 0; i < n; ++i) {
    FlashButton(s, 1 + rng.Next(10));
    if (s.soundOn) con.TimedTone(9200, 1);
  }
  for (int i = 0; i < 3; ++i) {
    con.Pause(3);
    FlashButton(s, MainMenuButtonOfKey('C'));
    if (s.soundOn) con.TimedTone(150, 1);
  }
  con.Pause(12);
  Message(s, kYouRang, 27);
}

// One step of the highlight: shown, then a short wait. A key pressed
// meanwhile is taken by the picker's poll.
void ShowPick(Selector& s, int item) {
  s.current = item;
  KeepVisible(s);
  CallPicker(s, s.tags.count);
  s.con.Delay(30);
}

void RunStep(Selector& s, int item) {
  ShowPick(s, item);
  if (s.soundOn) Tone(s.con, long(item + 10) * 20);
}

}  // namespace

std::vector<int> GruvoKeys(Random& rng) {
  std::vector<int> keys{'B'};
  int m = 5 + rng.Next(5);
  for (int i = 0; i < m; ++i) keys.push_back(kGruvoLetters[rng.Next(int(sizeof(kGruvoLetters)) - 2)]);
  keys.push_back(key::kEnter);
  return keys;
}

bool RandomPick(Selector& s) {
  Random& rng = SystemRandom();
  if (s.gruvo.feed) {
    Message(s, kNoGamble, 27);
    if (s.Param(kPickFanfare) == 0) return false;
  } else if (s.Param(kPickFanfare) != 0) {
    Fanfare(s, rng);
  }
  int count = s.tags.count;
  if (count < 1) return false;
  int p = 1 + rng.Next(count - 1);
  if (count < 5) {
    ShowPick(s, p);
    return true;
  }
  bool down = rng.Next(4) <= 2;
  if (s.soundOn) StartSound(s.con);
  if (down) {
    for (int item = count; item >= count - p + 1; --item) RunStep(s, item);
  } else {
    for (int item = 1; item <= p; ++item) RunStep(s, item);
  }
  if (s.soundOn) EndSound(s.con);
  return true;
}

void Cavolto(Selector& s) {
  if (RandomPick(s)) DeliverTagline(s, s.tags.Record(s.current));
}

void Gruvo(Selector& s) {
  ++s.gruvo.presses;
  if (s.gruvo.presses == 1) {
    Message(s, kHandsOff, 27);
    return;
  }
  Message(s, kAskedForIt, 24);
  s.gruvo.feed = true;
  RandomPick(s);  // only moves the highlight: the typed Enter delivers
  UpdateThumb(s);
  s.con.FeedKeys(GruvoKeys(SystemRandom()));
}

}  // namespace ql3
