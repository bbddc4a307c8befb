// The look-alike tables, the symbol string and the bracket pairs.
#include "looktables.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace ql3 {

namespace {

// Packs each code into one char, so codes above 127 keep their byte value as a possibly negative
// char.
std::string Codes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += char(c);
  return s;
}

// Alternatives of a box row: each inner list is one alternative.
std::string Alternatives(std::initializer_list<std::initializer_list<int>> alts) {
  // Joins the alternatives with '*' between them and none at the ends: {{1, 2}, {3}} gives the
  // bytes 1, 2, '*', 3. A reader that splits on '*' needs no alternative to contain code 42, and
  // none here does.
  std::string s;
  for (const auto& a : alts) {
    if (!s.empty()) s += '*';
    s += Codes(a);
  }
  return s;
}

const char kSymbols[] =
    "*&\xAD#%$!\xA8!*^%$#\xAD@^@\xA8#$@%$^*&?%#!@\xA8\xAD#$%^\xA8&^$\xAD#%$!\xA8!*^%$#\xAD@^@\xA8#$@%$^";
// Keeps the literal's length, without its terminating NUL, equal to the 65 that SymbolString
// claims.
static_assert(sizeof(kSymbols) - 1 == 65);

// Each code appears in only one pair, so the lookup is symmetric and BracketPartner applied twice
// gives back the original character.
constexpr std::array<std::pair<int, int>, 23> kBracketPairs = {{
    {16, 17},   {39, 96},   {40, 41},   {91, 93},   {123, 125}, {60, 62},
    {47, 92},   {169, 170}, {174, 175}, {180, 195}, {181, 198}, {182, 199},
    {185, 204}, {187, 201}, {188, 200}, {189, 211}, {183, 214}, {191, 218},
    {217, 192}, {190, 212}, {184, 213}, {221, 222}, {242, 243},
}};

// Searches the pairs in order, matching either side and returning the other one, or -1 when the
// code is in no pair.
int PartnerCode(int code) {
  for (const auto& [a, b] : kBracketPairs) {
    if (code == a) return b;
    if (code == b) return a;
  }
  return -1;
}

}  // namespace

// Built from kSymbols with an explicit length, so the view ends before the NUL.
const std::string_view SymbolString(kSymbols, 65);

const std::vector<LookAlikeRow>& AccentTable() {
  // Built once on the first call and shared afterwards. Rows are keyed by one character, and no
  // key appears in more than one row.
  static const std::vector<LookAlikeRow> table = {
      {'a', Codes({131, 132, 133, 134, 160, 145})},
      {'A', Codes({142, 166, 146, 143})},
      {'c', Codes({135, 155})},
      {'C', Codes({128})},
      {'e', Codes({130, 136, 137, 138})},
      {'E', Codes({144})},
      {'f', Codes({244, 159})},
      {'F', Codes({159})},
      {'i', Codes({139, 140, 141, 161})},
      {'I', Codes({139, 140, 141, 161})},
      {'L', Codes({156})},
      {'n', Codes({164, 252})},
      {'N', Codes({165})},
      {'o', Codes({147, 148, 149, 162, 167})},
      {'O', Codes({153})},
      {'P', Codes({158})},
      {'u', Codes({129, 150, 151, 163})},
      {'U', Codes({154})},
      {'y', Codes({152})},
      {'Y', Codes({152})},
      {'!', Codes({173})},
      {'?', Codes({168})},
  };
  return table;
}

const std::vector<LookAlikeRow>& GreekTable() {
  // Keyed by one character per row, none repeated; some rows offer more than one alternative
  // character.
  static const std::vector<LookAlikeRow> table = {
      {'A', Codes({65, 224})}, {'a', Codes({224})},      {'b', Codes({225})},
      {'B', Codes({225})},     {'D', Codes({235})},      {'d', Codes({235})},
      {'E', Codes({238})},     {'e', Codes({238})},      {'F', Codes({232})},
      {'f', Codes({232})},     {'G', Codes({226})},      {'I', Codes({179})},
      {'m', Codes({230})},     {'N', Codes({239})},      {'n', Codes({239})},
      {'O', Codes({234})},     {'o', Codes({234})},      {'P', Codes({244})},
      {'p', Codes({244})},     {'R', Codes({80})},       {'r', Codes({112})},
      {'S', Codes({228})},     {'s', Codes({228})},      {'t', Codes({84, 229})},
      {'T', Codes({194})},     {'u', Codes({230, 117})}, {'V', Codes({251})},
  };
  return table;
}

const std::vector<std::string>& BoxTable() {
  // Loaded on the first N of the run and kept.
  static const std::vector<std::string> table = {
      "",
      Alternatives({{59, 41}, {58, 41}, {58, 93}, {59, 93}, {124, 41}}),
      Alternatives({{213, 184}, {47, 92}, {166}}),
      Alternatives({{225}, {66}, {98}}),
      Alternatives({{99}, {67}}),
      Alternatives({{235}, {100}, {68}, {220, 221}}),
      Alternatives({{238}, {228}}),
      Alternatives({{213}, {159}}),
      Alternatives({{103}, {71}}),
      Alternatives({{195, 180}, {204, 185}, {199, 182}, {198, 181}, {93, 91}, {125, 123},
                    {197, 197}, {206, 206}, {216, 216}, {215, 215}, {222, 45, 221}}),
      Alternatives({{173}, {105}}),
      Alternatives({{245}, {220, 221}}),
      Alternatives({{222, 60}}),
      Alternatives({{222, 95}, {179, 95}, {222, 220}}),
      Alternatives({{222, 92, 47, 221}, {179, 92, 47, 179}, {218, 194, 191}, {201, 203, 187}}),
      Alternatives({{222, 92, 221}, {179, 92, 179}, {218, 191}, {201, 187}, {222, 223, 221},
                    {252}}),
      Alternatives({{248}, {111}, {79}, {91, 93}, {40, 41}, {167}}),
      Alternatives({{80}, {112}, {222, 223}, {158}}),
      Alternatives({{81}, {113}}),
      Alternatives({{114}, {82}}),
      Alternatives({{83}, {115}}),
      Alternatives({{194}, {203}, {209}, {210}, {223, 219, 223}}),
      Alternatives({{192, 217}, {200, 188}, {222, 220, 221}}),
      Alternatives({{92, 47}, {251}}),
      Alternatives({{92, 47, 92, 47}, {31, 31}}),
      Alternatives({{175, 174}, {62, 60}, {88}}),
      Alternatives({{121}, {89}, {157}}),
      Alternatives({{122}, {90}}),
  };
  return table;
}

char BracketPartner(char c) {
  // The cast to unsigned char makes bytes above 127 compare as 128 to 255, the range the pair
  // codes use.
  int p = PartnerCode(static_cast<unsigned char>(c));
  return p < 0 ? c : char(p);
}

// True exactly when BracketPartner would swap the character rather than return it unchanged.
bool HasBracketPartner(char c) { return PartnerCode(static_cast<unsigned char>(c)) >= 0; }

}  // namespace ql3
