// ql3cfg's parameters and mouse options editors end to end: keys and clicks
// in, QL30.CFG bytes out.
#include "config_fixture.h"

namespace ql3::testing {
namespace {

using CfgEditors = CfgHome;

// Positions where two files differ (1-based).
std::vector<int> Differences(const std::string& a, const std::string& b) {
  std::vector<int> d;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) d.push_back(int(i) + 1);
  return d;
}

TEST_F(CfgEditors, SpaceOnField2FlipsByteTwoAndNothingElse) {
  cfg_.ProgramParams[kWrapLists] = 1;
  WriteConfig();
  const std::string before = ReadRaw("QL30.CFG");
  hb_->Keys("p");
  hb_->Key(key::kTab);
  hb_->Key(' ');
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Differences(before, ReadRaw("QL30.CFG")), std::vector<int>{2});
  EXPECT_EQ(CfgByte(2), 0);
  EXPECT_EQ(ReadRaw("QL30.BAK"), before);
}

TEST_F(CfgEditors, SwitchesByKeysAndClicksAndTheQuestion) {
  WriteConfig();
  const std::string before = ReadRaw("QL30.CFG");
  hb_->Keys("p");
  hb_->Key(' ');           // field 1 flips ...
  hb_->Key(' ');           // ... and back: no change
  hb_->Key(key::kEsc);     // asks nothing
  hb_->Keys("p");
  hb_->Click(12, 52);      // switch of field 7 (Letter Jump): off
  hb_->Click(25, 20);      // bottom line "Space": field 7 on again
  hb_->Click(18, 54);      // "On" of field 11
  hb_->Click(19, 73);      // "Off" of field 12
  hb_->Key(key::kEsc);
  hb_->Keys("n");
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Showed(25, "Program parameters have changed.  Save them (Y/N)?"));
  EXPECT_TRUE(hb_->LastShown([](const Screen& s) {
    return s.Get(12, 52).attr == 10 && s.Get(19, 71).attr == 4;  // 7 on in focus, 12 off dim
  }));
  EXPECT_EQ(ReadRaw("QL30.CFG"), before);
}

TEST_F(CfgEditors, YesKeepsTheClickedSwitches) {
  WriteConfig();
  hb_->Keys("p");
  hb_->Click(18, 54);      // "On" of field 11
  hb_->Click(19, 73);      // "Off" of field 12
  hb_->Key(key::kEsc);
  hb_->Keys("y");
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(CfgByte(kTunePlayer), 1);
  EXPECT_EQ(CfgByte(kSpareParam), 0);
}

TEST_F(CfgEditors, FocusMovesAroundTheGrid) {
  WriteConfig();
  struct Case {
    std::vector<int> keys;
    int focus;
  };
  const Case cases[] = {
      {{key::kRight, key::kUp}, 13},       {{key::kUp, key::kDown}, 1},
      {{key::kLeft}, 13},                  {{key::kDown, key::kDown, key::kEnd}, 12},
      {{key::kShiftTab, key::kShiftTab}, 12},
      {{key::kDown, key::kRight, key::kHome}, 5},
  };
  for (const Case& c : cases) {
    FreshConsole();
    hb_->Keys("p");
    for (int k : c.keys) hb_->Key(k);
    EXPECT_EQ(Run(), -1);
    const Zone& box = c.focus == 13 ? Zone{22, 4, 24, 77}
                                    : Zone{4 + 6 * ((c.focus - 1) / 4), 4 + 19 * ((c.focus - 1) % 4), 0, 0};
    EXPECT_EQ(con_->ReadChar(box.top, box.left), 201) << "expected field " << c.focus;
  }
}

TEST_F(CfgEditors, MonochromeBoxesAreGreyNotDark) {
  WriteConfig();
  hb_->Keys("p");
  EXPECT_EQ(Run({"/BW"}), -1);
  EXPECT_EQ(con_->ReadAttr(4, 23), 7);   // an unfocused box
  EXPECT_EQ(con_->ReadAttr(4, 4), 15);   // the focused one
  EXPECT_EQ(con_->ReadAttr(7, 14), 15);  // its switch (sound off), bright
}

TEST_F(CfgEditors, TagDirectoryMustExistAndLosesTrailingSeparators) {
  std::filesystem::create_directory(Path("tags"));
  WriteConfig();
  const ShiftState alt{false, false, true, false};
  hb_->Keys("p");
  hb_->Key(key::kUp);                   // field 13
  hb_->Key(key::AltLetter('C'), alt);
  hb_->Keys("/no/such/dir");
  hb_->Key(key::kEsc);                  // cannot leave: the message, then editing again
  hb_->Key(key::AltLetter('C'), alt);
  hb_->Keys(dir_ + "/tags//  ");
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Showed(23, "**************** Directory not found ****************"));
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosTagDirectory - 1, dir_.size() + 6), dir_ + "/tags ");
}

// The directory is looked for once, when the field is left: typing on at
// its end is no leaving, Tab is, and only a directory will do.
TEST_F(CfgEditors, TheDirectoryIsCheckedOnceWhenTheFieldIsLeft) {
  WriteConfig();
  const ShiftState alt{false, false, true, false};
  hb_->Keys("p");
  hb_->Key(key::kUp);  // field 13
  hb_->Key(key::AltLetter('C'), alt);
  hb_->Keys(std::string(64, 'x'));  // 11 past the field's end
  hb_->Key(key::kTab);              // leaving: the one message
  hb_->Key(key::AltLetter('C'), alt);
  hb_->Keys(dir_ + "/QL30.CFG");    // a file, not a directory
  hb_->Key(key::kEnter);
  hb_->Key(key::AltLetter('C'), alt);
  hb_->Keys(dir_);
  hb_->Key(key::kTab);  // on to field 1 ...
  hb_->Key(' ');        // ... whose switch flips
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(hb_->TimesShown("**************** Directory not found ****************", 23), 2);
  EXPECT_EQ(CfgByte(kSoundEffects), 1 - cfg_.ProgramParams[kSoundEffects]);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosTagDirectory - 1, dir_.size() + 1), dir_ + " ");
}

TEST_F(CfgEditors, RootDirectoryKeepsItsSlash) {
  WriteConfig();
  hb_->Keys("p");
  hb_->Key(key::kUp);
  hb_->Key(key::AltLetter('C'), ShiftState{false, false, true, false});
  hb_->Keys("///");
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosTagDirectory - 1, 2), "/ ");
}

// ---- mouse options ----

constexpr int kPosOption = kPosMouseOptions - 1;  // + option number

TEST_F(CfgEditors, HeldIncreaseButtonWrapsAndDecreaseRepeats) {
  cfg_.MouseOptions[kDoubleClickTicks] = 16;
  cfg_.MouseOptions[kDoubleSpeedThreshold] = 1;
  WriteConfig();
  hb_->Keys("d");
  hb_->Wait(10);
  hb_->Press(8, 52, kButtonLeft);  // increase of field 3, held for one pause
  hb_->Wait(2);
  hb_->Release(8, 52);
  hb_->Press(8, 74, kButtonLeft);  // decrease of field 4: 1 -> 99 -> 98 -> 97
  hb_->Wait(6);
  hb_->Release(8, 74);
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(CfgByte(kPosOption + kDoubleClickTicks), 1);
  // Held over two pauses and more: it repeats, wrapping below 1 to 99.
  EXPECT_GE(CfgByte(kPosOption + kDoubleSpeedThreshold), 96);
  EXPECT_LE(CfgByte(kPosOption + kDoubleSpeedThreshold), 98);
}

TEST_F(CfgEditors, AltRTakesTheFactorySpeedsAndEscAsks) {
  cfg_.MouseOptions[kHorizontalSpeed] = 20;
  WriteConfig();
  hb_->Keys("d");
  hb_->Wait(10);
  hb_->Key(key::AltLetter('R'), ShiftState{false, false, true, false});
  hb_->Key(key::kEsc);
  hb_->Keys("y");
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Showed(25, "Mouse parameters have changed.  Save them (Y/N)?"));
  EXPECT_EQ(CfgByte(kPosOption + kHorizontalSpeed), 50);
}

TEST_F(CfgEditors, LeftHandedSwapsTheButtonsAtOnce) {
  WriteConfig();
  hb_->Keys("d");
  hb_->Wait(10);
  hb_->Click(6, 33);                 // the switch of field 2
  hb_->Keys("x");                    // ends the warning
  hb_->Click(15, 40, kButtonLeft);   // now the secondary button: Esc, which asks
  hb_->Keys("y");
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Showed(25, " Warning! mouse mode changed.  New mode: Left Hand. Press any key..."));
  EXPECT_TRUE(Showed(25, "Mouse parameters have changed.  Save them (Y/N)?"));
  EXPECT_EQ(CfgByte(kPosOption + kLeftHanded), 1);
}

TEST_F(CfgEditors, PointerStaysShownBackAtTheMenu) {
  WriteConfig();
  hb_->Keys("d");
  hb_->Key(key::kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(1, 1, 21), " PreFlight CheckList ");
  EXPECT_TRUE(con_->PointerShown());
}

TEST_F(CfgEditors, MouseCannotBeTurnedOff) {
  WriteConfig();
  hb_->Keys("d");
  hb_->Wait(10);
  hb_->Click(7, 16);  // "Off" of field 1
  hb_->Keys("x");
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Showed(25, "You can't be *serious*.  Unplug it if you don't like it.  Press any key..."));
  EXPECT_EQ(CfgByte(kPosOption + kMouseOn), 1);
}

TEST_F(CfgEditors, PointerRowStoresTheCharacterAndColumn20StoresZero) {
  cfg_.MouseOptions[kConfigPointerChar] = 0;
  WriteConfig();
  hb_->Keys("d");
  hb_->Wait(10);
  hb_->Click(23, 24);
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  const int picked = CfgByte(kPosOption + kConfigPointerChar);
  EXPECT_NE(picked, 0);
  EXPECT_NE(picked, ' ');

  hb_->Keys("d");
  hb_->Wait(10);
  hb_->Click(23, 20);
  hb_->Key(key::kEnter);
  hb_->Key(key::kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(CfgByte(kPosOption + kConfigPointerChar), 0);
}

TEST_F(CfgEditors, TestTrackTakesADoubleClickWithinTheDelay) {
  cfg_.MouseOptions[kDoubleClickTicks] = 4;
  WriteConfig();
  hb_->Keys("d");
  hb_->Wait(10);
  hb_->Click(15, 40);                // into the track
  hb_->Wait(3);
  hb_->Click(13, 30);
  hb_->Wait(6);                      // too slow for 4 ticks
  hb_->Click(13, 30);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(11, 24, 20), "-- Quorlind 3.0  Gra");
  EXPECT_EQ(con_->ReadAttr(13, 30), 112);  // the highlight, still in the track
  // Every line 52 characters wide, none cut to the first one's length.
  EXPECT_EQ(RowText(12, 24, 52), "   When active, this area becomes a QL3-like text   ");
  EXPECT_EQ(RowText(17, 24, 52), "   click delay is too short and you cannot select   ");

  hb_->Keys("d");
  hb_->Wait(10);
  hb_->Click(15, 40);
  hb_->Wait(3);
  hb_->Click(13, 30);
  hb_->Wait(2);
  hb_->Click(13, 30);                // a double click: the track closes
  EXPECT_EQ(Run(), -1);
  EXPECT_NE(RowText(11, 24, 20), "-- Quorlind 3.0  Gra");
  EXPECT_EQ(con_->ReadChar(4, 42), 201);  // the focus went to field 3
}

}  // namespace
}  // namespace ql3::testing
