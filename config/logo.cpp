// The logos of QL3CFG.LGO: byte 1 names the one shown at start-up, then the
// pictures follow, 4000 bytes each.
#include <string>

#include "bottomline.h"
#include "fatal.h"
#include "ql3cfg.h"
#include "sysfile.h"

namespace ql3 {

bool LoadLogo(CfgProgram& p, int k) {
  auto bytes = ReadBytesAt(p.files.lgo, 2 + long(kScreenPictureBytes) * (k - 1), kScreenPictureBytes);
  if (!bytes) return false;
  p.slots.Fill(kSlotLogo, *bytes);
  p.logo = k;
  return true;
}

void NextLogo(CfgProgram& p) {
  int k = p.logo >= p.logoCount ? 1 : p.logo + 1;
  if (!LoadLogo(p, k)) return;
  try {
    WriteBytesAt(p.files.lgo, 1, std::string(1, char(k)));
  } catch (const FatalError& e) {
    // The logo shows all the same; only the next start will not know it.
    Notice(p.con, std::string(" ") + e.what() + " ", p.ui.bottom);
  }
}

std::string LogoHelp(const CfgProgram& p) {
  int next = p.logo >= p.logoCount ? 1 : p.logo + 1;
  return "Show Artiste's Logo Masterpiece number  " + std::to_string(next);
}

}  // namespace ql3
