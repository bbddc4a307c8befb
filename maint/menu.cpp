// The maintenance menu: 22 slots in two columns of 11, slots 5 and 16 empty.
// The further keys reach the commands through the loop's key translation.
#include "menu.h"

namespace ql3 {

const std::vector<MenuEntry> kMaintMenu = {
    {"load %1%", '1', {}, 0},
    {"vie%W% 1\x1D" "2", 'W', {}, 0},
    {"sa%V%efile", 'V', {}, 0},
    {"de%L%file", 'L', {}, 0},
    {"", 0, {}, 0},
    {"%E%dittag", 'E', {}, 0},
    {"%F%indtag", 'F', {}, 0},
    {"%I%nsrttag", 'I', {}, 0},
    {"%C%opytag", 'C', {}, 0},
    {"%D%eltag", 'D', {}, 0},
    {"%M%ovetag", 'M', {}, 0},
    {"load %2%", '2', {}, 0},
    {"%N%ewfile", 'N', {}, 0},
    {"chg%T%itle", 'T', {}, 0},
    {"scrnsi%Z%e", 'Z', {}, 0},
    {"", 0, {}, 0},
    {"mar%K%all", 'K', {}, 0},
    {"%U%nmrkall", 'U', {}, 0},
    {"invma%R%ks", 'R', {}, 0},
    {"stds%O%rt ", 'O', {}, 0},
    {"%S%mrtsort", 'S', {}, 0},
    {"%Q%uit", 'Q', {}, 0},
};

// In 24 rows the buttons start a row higher, so the last ones keep their
// shadows above the status line.
MenuGeometry MaintMenuGeometry(int rows) {
  return MenuGeometry{rows < 25 ? 2 : 3, MenuRowStep(rows), 11, {1, 13}, 10};
}

}  // namespace ql3
