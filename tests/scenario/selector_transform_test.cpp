// The transform menu end to end: previews, Esc and Back, acceptance, the
// keeper file, frames and the Hall of Frame, Xlate, the ASCII framer.
#include <algorithm>

#include "selector_fixture.h"
#include "strutil.h"

namespace ql3::testing {
namespace {

class Transforms : public SelectorHome {
 protected:
  // A tagline row of the window: the 50 characters from column 28.
  std::string Tag(int row) { return RowText(row, 28, 50); }
  // Keys typed one after another, each after a short pause, so that keys
  // after a highlight move are not taken in the same picker call.
  void Type(std::initializer_list<int> keys) {
    for (int k : keys) {
      hb_->Key(k);
      hb_->Wait(2);
    }
  }
  void ShiftKey(int code) { hb_->Key(code, ShiftState{true, code == 11, false, false}); }
};

TEST_F(Transforms, MenuPanelReplacesTheMainMenu) {
  StandardHome(10);
  Type({'b'});
  EXPECT_EQ(Run(), -1);
  int hot = cfg_.Colors[1][kMenuHotColor], face = cfg_.Colors[1][kMenuColor];
  EXPECT_EQ(RowText(3, 2, 11), "   Edit    ");
  EXPECT_EQ(con_->ReadAttr(3, 5), hot);
  EXPECT_EQ(con_->ReadAttr(3, 6), face);
  EXPECT_EQ(RowText(3, 15, 11), "  noSpace  ");
  EXPECT_EQ(RowText(23, 2, 11), "  W i d e  ");
  EXPECT_EQ(RowText(23, 15, 11), "   Back    ");
  EXPECT_EQ(RowText(11, 15, 11), "  \xDE\\\xDD\xC8\xBC\xCBs  ");
  EXPECT_EQ(con_->ReadChar(24, 3), 223);  // the buttons' shadow
  // The main menu's buttons are gone.
  EXPECT_EQ(RowText(3, 6, 16).find("Tagfile"), std::string::npos);
}

TEST_F(Transforms, AClickOnAButtonIsOneKeyHoweverLongItIsHeld) {
  StandardHome(10);
  Type({'b'});
  hb_->Press(23, 5, kButtonLeft);  // W i d e
  hb_->Wait(4);
  hb_->Release(23, 5);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("T a g l i n e   1 ", 50));
}

TEST_F(Transforms, EscFirstRestoresThenLeaves) {
  StandardHome(10);
  Type({'b', 'u', key::kEsc});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Tagline 1", 50));
  EXPECT_EQ(RowText(23, 15, 11), "   Back    ");  // still in the menu

  Type({'b', 'u', key::kEsc, key::kEsc});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Tagline 1", 50));
  EXPECT_NE(RowText(3, 6, 16).find("Tagfile"), std::string::npos);  // main menu back
  EXPECT_EQ(RowText(23, 15, 11).find("Back"), std::string::npos);

  // Back leaves at once even after a transform; the entry is restored.
  Type({'b', 'i', 'b'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Tagline 1", 50));
  EXPECT_NE(RowText(3, 6, 16).find("Tagfile"), std::string::npos);
}

TEST_F(Transforms, MovingAwayRestoresTheEntry) {
  StandardHome(10);
  Type({'b', 'c', 'u', key::kDown, 'i', key::kUp});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Tagline 1", 50));
  EXPECT_EQ(Tag(5), PadTo("Tagline 2", 50));
  EXPECT_EQ(con_->ReadAttr(4, 28), cfg_.Colors[1][kBarColor]);
}

TEST_F(Transforms, AcceptDeliversTheTransformAndNeverSavesIt) {
  StandardHome(10);
  std::string before = ReadRaw("QL.TAG");
  Type({key::kDown, 'b', 'c', 'u', key::kEnter});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw(ReplyFile()), PadTo(std::string(20, ' ') + "TAGLINE 2", 50) + "\r\n");
  EXPECT_EQ(ReadRaw("QL.TAG"), before);
  EXPECT_FALSE(Has("QL.BAG"));
}

TEST_F(Transforms, SymbolCurseComplainsOnlyOnce) {
  WriteConfig();
  WriteTags("QL.TAG", {"%Short words", "Hi all, you are odd", "Two"});
  const std::string m = " No word long enough for &^%$@!? surgery ";
  Type({'b', '!', '!', '!'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TimesShown(m), 1);
  // A successful transform unlocks it again.
  Type({'b', '!', 'u', '!'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TimesShown(m), 3);
}

TEST_F(Transforms, PotluckVowelsAndTheWordGame) {
  WriteConfig();
  WriteTags("QL.TAG", {"%Words", "Hello World", "Yay, You!", "Hello world.", "a b c"});
  Type({'b', 'p', key::kDown, 'v', key::kDown});
  hb_->Key('p', ShiftState{false, false, true, false});  // Alt+P
  hb_->Wait(2);
  Type({key::kDown});
  ShiftKey('P');
  EXPECT_EQ(Run(), -1);
  // Each entry is a preview only while highlighted: the last one shows.
  EXPECT_EQ(Tag(4), PadTo("Hello World", 50));
  EXPECT_EQ(Tag(6), PadTo("Hello world.", 50));
  std::string dots = TrimRight(Tag(7));
  EXPECT_EQ(dots.size(), 5u);
  EXPECT_EQ(std::count(dots.begin(), dots.end(), char(250)), 2);

  Type({'b', 'p'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Dlrow Olleh", 50));
  Type({key::kDown, 'b', 'v'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(5), PadTo(", !", 50));
  Type({key::kDown, key::kDown, 'b'});
  hb_->Key(key::AltLetter('P'), ShiftState{false, false, true, false});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(6), PadTo("Elloha Orldwa.", 50));
}

TEST_F(Transforms, KeeperFileGetsItsTitleAndEveryKeptLine) {
  StandardHome(5);
  const std::string created = " I just created your KEEPER.TAG file ";
  const std::string saved = " Beautified tagline saved in KEEPER.TAG ";
  Type({'b', 'c'});
  ShiftKey(11);
  hb_->Wait(2);
  hb_->Key(11, ShiftState{false, true, false, false});  // Ctrl+K alone does nothing
  hb_->Wait(2);
  ShiftKey(11);
  EXPECT_EQ(Run(), -1);
  std::string centred = std::string(20, ' ') + "Tagline 1";
  EXPECT_EQ(ReadRaw("KEEPER.TAG"),
            "%Keeper Taglines after Beautification\r\n" + centred + "\r\n" + centred + "\r\n");
  EXPECT_EQ(hb_->Appearances({created, saved}, kMessageRow), (std::vector<std::string>{created, saved, saved}));
  // The entry stays as shown.
  EXPECT_EQ(Tag(4), PadTo(centred, 50));
}

TEST_F(Transforms, FramesComeFromTheUnframedText) {
  StandardHome(5);
  WriteRaw("QL3.FRM", "Our frames\r\n|10<|>\r\n|00[|]\r\n");
  Type({'b', 'f'});
  EXPECT_EQ(Run(), -1);
  // The Hall of Frame: the framed lines as the list, its own title, no menu.
  EXPECT_EQ(Tag(4), PadTo("< Tagline 1 >", 50));
  EXPECT_EQ(Tag(5), PadTo("[Tagline 1]", 50));
  EXPECT_EQ(RowText(3, 28, 40), std::string(13, ' ') + "The Quorlind Hall of Frame ");
  EXPECT_EQ(RowText(3, 2, 11), std::string(11, ' '));

  // Enter takes a frame; F again frames the tagline, not the framed line.
  Type({'b', 'f', key::kEnter, 'f', key::kDown, key::kEnter});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("[Tagline 1]", 50));
  EXPECT_EQ(Tag(5), PadTo("Tagline 2", 50));
  EXPECT_EQ(RowText(3, 2, 11), "   Edit    ");

  // Ctrl+F takes the frame off; Esc in the Hall keeps the entry as it was.
  Type({'b', 'f', key::kEnter, 6, 'f', key::kEsc});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Tagline 1", 50));
  EXPECT_EQ(Tag(5), PadTo("Tagline 2", 50));
}

TEST_F(Transforms, ShiftEnterInTheHallDeliversTheFrame) {
  StandardHome(5);
  std::string before = ReadRaw("QL.TAG");
  WriteRaw("QL3.FRM", "|10<|>\r\n|00@CR@@lf@|@cr@@LF@\r\n");
  Type({'b', 'f', key::kDown});
  hb_->Key(key::kEnter, ShiftState{true, false, false, false});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw(ReplyFile()), PadTo("\r\nTagline 1\r\n", 50) + "\r\n");
  EXPECT_EQ(ReadRaw("QL.TAG"), before);
}

TEST_F(Transforms, FrameFailures) {
  StandardHome(5);
  const std::string partial = " Invalid/Empty frame file or can't frame this tagline ";
  // No frame file: the message waits for a key.
  Type({'b', 'f', ' '});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TimesShown(" frame definition file not found "), 1);
  // Only comments, or only definitions too wide for the tagline.
  WriteRaw("QL3.FRM", "Comments only\r\n|90<<<<<<<<<<<<<<|>>>>>>>>>>>>>>\r\n");
  Type({'b', 'f'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TimesShown(partial), 1);
  EXPECT_EQ(Tag(4), PadTo("Tagline 1", 50));
}

TEST_F(Transforms, PartialFramesMarkTheTitleAndF8PicksTheNextFile) {
  StandardHome(5);
  WriteRaw("A.FRM", "|10{|}\r\n");
  WriteRaw("QL3.FRM", "|10<|>\r\n|90<<<<<<<<<<<<<<|>>>>>>>>>>>>>>\r\n");
  Type({'b', 'f'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(RowText(3, 28, 50),
            std::string(8, ' ') + "The Quorlind Hall of Frame (partial)" + std::string(6, ' '));

  // F8: the first frame file of the directory, written back at exit.
  Type({'b', key::kF8, 'f', key::kEnter, key::kEsc, 'q'});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(" ./A.FRM "), 1);
  EXPECT_EQ(ReadRaw("QL30.CFG").substr(kPosFrameFileName - 1, 8), "A       ");
}

TEST_F(Transforms, XlateTurnsAndFailsOnce) {
  WriteConfig();
  WriteTags("QL.TAG", {"%Secrets", "Hello, World!", "Two"});
  WriteRaw("QL3.XLT", "NOPQRSTUVWXYZABCDEFGHIJKLMnopqrstuvwxyzabcdefghijklm\r\n");
  Type({'b', 'x'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Uryyb, Jbeyq!", 50));
  Type({'b', 'x', 'x'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Hello, World!", 50));

  // A missing letter: one message (it waits for a key), then X does nothing
  // until the menu is entered again.
  WriteRaw("QL3.XLT", "NOPQRSTUVWXYZABCDEFGHIJKLMnopqrstuvwxyzabcdefghijkkm\r\n");
  const std::string missing = " Missing letter in Xlate table: l ";
  Type({'b', 'x', ' ', 'x', 'x', key::kEsc, 'b', 'x', ' '});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TimesShown(missing), 2);
  EXPECT_EQ(Tag(4), PadTo("Hello, World!", 50));
}

TEST_F(Transforms, AsciiFramerFromKeysAndCorners) {
  StandardHome(5);
  // Ctrl+A: plain mode; ten rows down and two columns right is "*".
  Type({'b', 1});
  for (int i = 0; i < 10; ++i) Type({key::kDown});
  Type({key::kRight, key::kRight, key::kEnter});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), std::string(19, '*') + " Tagline 1 " + std::string(19, '*') + " ");

  // The bottom-left corner: mirror mode; a click on "(" gives "( ... )".
  Type({'b'});
  hb_->Click(25, 1);
  hb_->Wait(2);
  hb_->Click(14, 41);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), std::string(19, '(') + " Tagline 1 " + std::string(19, ')') + " ");

  // Framing again starts from the unframed tagline (the framed one is too
  // long to frame); Esc cancels. A control character is asked about first.
  Type({'b', 19, key::kEnter});
  Answer('y');
  Type({19, key::kEsc});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), std::string(19, '\0') + " Tagline 1 " + std::string(19, '\0') + " ");
  Type({'b', 19, key::kEnter});
  Answer('y');
  Type({1});
  for (int i = 0; i < 10; ++i) Type({key::kDown});
  Type({key::kRight, key::kRight, key::kEnter});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), std::string(19, '*') + " Tagline 1 " + std::string(19, '*') + " ");
}

TEST_F(Transforms, AsciiFramerCancelsOnAClickOutsideAndAsksAboutControlCharacters) {
  StandardHome(5);
  struct Case {
    const char* what;
    std::vector<int> keys;  // after the framer opened in plain mode
    int clickRow, clickCol;  // 0: no click
    std::string tag;
  } cases[] = {
      {"a click far outside", {}, 25, 78, "Tagline 1"},
      {"a control character refused", {key::kEnter, 'n', key::kEsc}, 0, 0, "Tagline 1"},
      {"a control character refused by Enter", {key::kEnter, key::kEnter, key::kEsc}, 0, 0,
       "Tagline 1"},
  };
  for (const auto& c : cases) {
    Type({'b', 1});
    for (int k : c.keys) Type({k});
    if (c.clickRow != 0) hb_->Click(c.clickRow, c.clickCol);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(TrimRight(Tag(4)), c.tag) << c.what;
    EXPECT_EQ(RowText(8).find("control character"), std::string::npos) << c.what;
  }
}

TEST_F(Transforms, ZingerFillsThePlaceholder) {
  WriteConfig();
  WriteTags("QL.TAG", {"%Zing", "Hello @Z@!", "No placeholder", "Bye @Z@"});
  Type({'b', 'z'});
  hb_->Keys("Bob");
  Type({key::kEnter, key::kDown, key::kDown});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Tag(4), PadTo("Hello @Z@!", 50));  // restored on leaving it
  EXPECT_EQ(Tag(6), PadTo("Bye Bob", 50));     // applied on arrival
  EXPECT_EQ(RowText(25), std::string(80, ' '));
}

TEST_F(Transforms, EditChangesOnlyThePreview) {
  StandardHome(5);
  std::string before = ReadRaw("QL.TAG");
  Type({'b', 'e'});
  hb_->Keys("My");
  Type({key::kEnter, key::kEnter});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadRaw(ReplyFile()), PadTo("Mygline 1", 50) + "\r\n");
  EXPECT_EQ(ReadRaw("QL.TAG"), before);
}

TEST_F(Transforms, GruvoTypesTransformsAndDeliversOnTheSecondPress) {
  StandardHome(10);
  std::string before = ReadRaw("QL.TAG");
  const std::string handsOff = "Keepa your hands off Gruvo!";
  Type({'g'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(TimesShown(handsOff), 1);
  EXPECT_EQ(ReplyFile(), "");

  // The second press picks a tagline and types B, a few transform keys and
  // Enter. A Z among them swallows the rest into its prompt; the Enter of
  // the script then delivers.
  const std::string askedForIt = " OK, You asked for it! ";
  Type({'g', 'g', key::kEnter, key::kEnter, key::kEnter});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TimesShown(askedForIt), 1);
  EXPECT_NE(ReplyFile(), "");
  EXPECT_EQ(ReadRaw("QL.TAG"), before);
}

}  // namespace
}  // namespace ql3::testing
