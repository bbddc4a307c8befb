// The diagnostic panel shown while Scroll Lock is on: five memory figures in
// the bottom left corner.
//
//   PoolOkay   -1 when the tagline table holds every record it was sized
//              for (capacity + 2 records of 50 characters), else 0
//   StringFree bytes of tagline records still free: (capacity - count) x 50
//   StrngShort taglines a tag file may still add before its limit
//   FarMemFree the free-memory figure the table was sized from
//   StackFree  bytes of stack left below this call
#include <pthread.h>

#include <cstdint>

#include "selector.h"
#include "strutil.h"
#include "system.h"

namespace ql3 {

namespace {

constexpr int kPanelWidth = 22;

long StackFree() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  void* low = nullptr;
  size_t size = 0;
  int rc = pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  if (rc != 0) return 0;
  // The frame address, not a local's: a sanitizer may keep locals elsewhere.
  auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  auto bottom = reinterpret_cast<uintptr_t>(low);
  return here > bottom ? long(here - bottom) : 0;
}

}  // namespace

void DiagnosticPanel(Selector& s) {
  int row = s.con.Rows() - 4;
  if (!s.con.Shift().scrollLock) {
    if (!s.panelShown) return;
    s.panelShown = false;
    s.con.FillBox(row, 1, s.con.Rows(), kPanelWidth, s.Colour(kWindowColor));
    s.InTransform() ? DrawTransformMenu(s) : DrawMainMenu(s);
    return;
  }
  s.panelShown = true;
  const TagTable& t = s.tags;
  size_t records = size_t(t.capacity) + 2;
  bool whole = t.data.size() == records * kTagWidth && t.index.size() == records;
  const struct {
    const char* label;
    long value;
  } lines[5] = {
      {"  PoolOkay:", whole ? -1 : 0},
      {"StringFree:", long(t.capacity - t.count) * kTagWidth},
      {"StrngShort:", long(t.limit - t.count)},
      {"FarMemFree:", FreeMemory()},
      {" StackFree:", StackFree()},
  };
  for (const auto& l : lines)
    s.con.WriteText(row++, 1, PadTo(std::string(l.label) + std::to_string(l.value), kPanelWidth),
                    15);
}

}  // namespace ql3
