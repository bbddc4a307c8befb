#include "textcode.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "keptlines.h"
#include "locale_env.h"

namespace ql3 {
namespace {

using Locale = testing::ScopedLocale;

TEST(TextCode, LocaleDecidesTheEncodingOfNewFiles) {
  struct Case {
    const char* lcAll;
    const char* lang;
    bool utf8;
  } cases[] = {
      {nullptr, "C.UTF-8", true},      {nullptr, "de_DE.utf8", true}, {nullptr, "C", false},
      {nullptr, nullptr, false},       {"POSIX", "C.UTF-8", false},   {"en_US.UTF-8", "C", true},
      {"", "en_GB.ISO-8859-1", false},
  };
  for (const auto& c : cases) {
    Locale l(c.lang);
    if (c.lcAll != nullptr) setenv("LC_ALL", c.lcAll, 1);
    EXPECT_EQ(LocaleIsUtf8(), c.utf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    EXPECT_EQ(NewFileEncoding() == TextEncoding::kUtf8, c.utf8);
  }
}

TEST(TextCode, DecidesEachFileByWhatItHolds) {
  const TextForm cp437{}, utf8{TextEncoding::kUtf8, false}, bom{TextEncoding::kUtf8, true};
  struct Case {
    std::string bytes;
    TextForm c, u;  // under a C and a UTF-8 locale
  } cases[] = {
      {"Caf\x82 cr\x8Ame\r\n", cp437, cp437},      // DOS-era accents
      {"Caf\xC3\xA9 cr\xC3\xA8me\n", utf8, utf8},  // UTF-8 accents
      {"\xEF\xBB\xBFPlain ASCII\r\n", bom, bom},   // a byte-order mark alone
      {"\xEF\xBB\xBF\xFF broken\n", bom, bom},     // the mark wins
      {"Plain ASCII\r\n", cp437, utf8},            // nothing to tell: the locale
      {"", cp437, utf8},
      {"\xC3\xA9 then \x82", cp437, cp437},  // valid, then not
      {"\xC3", cp437, cp437},                // cut short at the end
      {"\xC0\xAF", cp437, cp437},            // overlong
      {"\xED\xA0\x80", cp437, cp437},        // a surrogate
      {"\xF4\x90\x80\x80", cp437, cp437},    // past U+10FFFF
      {"\xF0\x9F\x98\x80 emoji", utf8, utf8},
  };
  for (const auto& c : cases) {
    {
      Locale l("C");
      EXPECT_EQ(DecideTextForm(c.bytes), c.c) << c.bytes;
    }
    Locale l("C.UTF-8");
    EXPECT_EQ(DecideTextForm(c.bytes), c.u) << c.bytes;
    // Fed in pieces of one byte, the scan decides the same.
    EncodingScan scan;
    for (char b : c.bytes) scan.Feed(std::string_view(&b, 1));
    EXPECT_EQ(scan.Result(), c.u) << c.bytes;
  }
}

TEST(TextCode, DecodesToTheCharacterThatLooksTheSame) {
  struct Case {
    const char* utf8;
    std::string cp437;
    bool foreign;
  } cases[] = {
      {"Café crème", "Caf\x82 cr\x8Ame", false},
      {"½ ╔═╗ ☺ ⌂", "\xAB \xC9\xCD\xBB \x01 \x7F", false},
      {"tab\there", "tab\there", false},  // ASCII stays as it is
      {"β", "\xE1", false},               // looks like sharp s
      {"5 €", "5 \xB1", true},            // no cell: the stand-in
      {"日本", "\xB1\xB1", true},         // one stand-in a character
      {"e\xCC\x81", "e\xB1", true},       // a combining accent
      {"\xFF"
       "a",
       "\xB1"
       "a",
       true},  // a stray byte
  };
  for (const auto& c : cases) {
    bool foreign = false;
    EXPECT_EQ(Utf8ToCp437(c.utf8, &foreign), c.cp437) << c.utf8;
    EXPECT_EQ(foreign, c.foreign) << c.utf8;
  }
  // Every code page 437 code comes back from its UTF-8 form.
  for (int code = 0; code < 256; ++code) {
    std::string one(1, char(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << code;
  }
  EXPECT_EQ(Cp437ToUtf8("Caf\x82 \x01\x0D"), "Café ☺♪");
}

TEST(TextCode, IncompleteTailAndLength) {
  EXPECT_EQ(IncompleteUtf8Tail("abc"), 0u);
  EXPECT_EQ(IncompleteUtf8Tail("ab\xC3"), 1u);
  EXPECT_EQ(IncompleteUtf8Tail("ab\xC3\xA9"), 0u);
  EXPECT_EQ(IncompleteUtf8Tail("a\xE2\x82"), 2u);
  EXPECT_EQ(IncompleteUtf8Tail("\xF0\x9F\x98"), 3u);
  EXPECT_EQ(IncompleteUtf8Tail("\xF0\x9F\x98\x80"), 0u);
  EXPECT_EQ(IncompleteUtf8Tail("\xA9\xA9\xA9"), 0u);  // no lead: nothing to keep together
  EXPECT_EQ(Utf8Length("Café €"), 6u);
  EXPECT_EQ(Utf8Length("\xFF\xFE"), 2u);
}

TEST(TextCode, NamesGoToTheSystemInTheLocalesEncoding) {
  {
    Locale l("C.UTF-8");
    EXPECT_EQ(NameOnDisk("/home/ana/\x90tiquettes"), "/home/ana/Étiquettes");
    EXPECT_EQ(ShownName("/home/ana/Étiquettes"), "/home/ana/\x90tiquettes");
    EXPECT_EQ(ShownName("\xFF.TAG"), "\xB1.TAG");  // not UTF-8: the stand-in
    EXPECT_EQ(ShownName("€.TAG"), "\xB1.TAG");
    EXPECT_EQ(RecordableName("CAFÉ.TAG"), "CAF\x90.TAG");
    EXPECT_EQ(RecordableName("€.TAG"), "");  // its shown form finds another name
    EXPECT_EQ(RecordableName("\xFF.TAG"), "");
  }
  Locale l("C");
  EXPECT_EQ(NameOnDisk("CAF\x90.TAG"), "CAF\x90.TAG");
  EXPECT_EQ(ShownName("CAFÉ.TAG"), "CAFÉ.TAG");
  EXPECT_EQ(RecordableName("\xFF.TAG"), "\xFF.TAG");
}

TEST(KeptLines, KeepsTheLinesASaveCouldNotWriteFromTheirText) {
  const TextForm utf8{TextEncoding::kUtf8, false};
  KeptLines k;
  auto note = [&](const std::string& raw) {
    bool foreign = false;
    std::string d = Utf8ToCp437(raw, &foreign);
    k.NoteRecord(d, raw, foreign, utf8);
  };
  k.NoteTitle("%Sayings", "%Sayings", false, utf8);
  note("Café crème");                // written back as it was read: not kept
  note("Price: 5 €   ");             // no cell for the euro
  note("Tab\tinside");               // the tab would come back as its glyph
  note(std::string(60, 'x') + "€");  // past the record: kept whole
  k.Settle();
  EXPECT_FALSE(k.Ambiguous());
  EXPECT_EQ(k.FirstForeignLine(), 3);
  EXPECT_EQ(k.Find("Caf\x82 cr\x8Ame"), nullptr);
  ASSERT_NE(k.Find("Price: 5 \xB1"), nullptr);
  EXPECT_EQ(k.Find("Price: 5 \xB1")->bytes, "Price: 5 €   ");
  EXPECT_TRUE(k.IsForeign("Price: 5 \xB1"));
  EXPECT_FALSE(k.IsForeign("Tab\tinside"));
  EXPECT_EQ(k.Find("Tab\tinside")->bytes, "Tab\tinside");
  EXPECT_EQ(k.Find(std::string(50, 'x'))->bytes, std::string(60, 'x') + "€");
  EXPECT_TRUE(k.Adopt("Price: 5 \xB1", KeptLine{"Price: 5 €   ", true}));
  EXPECT_FALSE(k.Adopt("Price: 5 \xB1", KeptLine{"Price: 5 ₹", true}));

  // A code page 437 file keeps nothing.
  KeptLines c;
  c.NoteRecord("5 \xB1", "5 \xB1", false, TextForm{});
  EXPECT_TRUE(c.Empty());
}

TEST(KeptLines, LinesThatReadAlikeMakeTheFileAmbiguous) {
  const TextForm utf8{TextEncoding::kUtf8, false};
  struct Case {
    std::vector<std::string> lines;
    bool ambiguous;
  } cases[] = {
      {{"5 €", "5 €"}, false},       // the same bytes twice
      {{"5 €", "5 ₹"}, true},        // two foreign characters, one stand-in
      {{"5 €", "5 ▒"}, true},        // the stand-in itself, written plainly
      {{"straße", "straβe"}, true},  // two spellings of one character
      {{"5 ▒", "6 €"}, false},
  };
  for (const auto& c : cases) {
    KeptLines k;
    for (const auto& raw : c.lines) {
      bool foreign = false;
      std::string d = Utf8ToCp437(raw, &foreign);
      k.NoteRecord(d, raw, foreign, utf8);
    }
    k.Settle();
    EXPECT_EQ(k.Ambiguous(), c.ambiguous) << c.lines[0] << " / " << c.lines[1];
  }
}

}  // namespace
}  // namespace ql3
