// The maintenance program's messages and questions, in the colours of its set.
#include "maint.h"

namespace ql3 {

void Message(Maint& m, const std::string& text, int ticks) {
  MaintListScreen(m).Message(m.con, m.msg, text, ticks);
}

void MessageWait(Maint& m, const std::string& text) {
  MaintListScreen(m).MessageWait(m.con, m.msg, text);
}

void InfoMessage(Maint& m, const std::string& text, int ticks) {
  Say(m.con, m.msg, text, 0, ticks, m.con.Cols(), m.Colour(kStatusColor));
}

bool Ask(Maint& m, const std::string& question, char defaultAnswer, int colourItem) {
  // The pointer waits on the default answer.
  size_t at = question.find(std::string("[") + defaultAnswer);
  int col = at == std::string::npos ? 1 : int(at) + 2;
  char a = AskChoice(m.con, question, col, "YN", defaultAnswer, m.con.Cols(),
                     m.Colour(colourItem));
  return a == 'Y';
}

}  // namespace ql3
