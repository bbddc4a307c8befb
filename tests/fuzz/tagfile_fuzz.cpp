// The tag loader, the save and a second load: a file loaded, saved and
// loaded again keeps its title and its taglines, and the previous version
// is kept byte for byte as the backup. The save keeps the encoding: a
// UTF-8 file stays UTF-8 (or becomes plain ASCII), and every line kept
// for characters code page 437 lacks is in the saved file byte for byte.
#include <memory>
#include <string>

#include "console.h"
#include "fuzz_support.h"
#include "headless.h"
#include "selector.h"
#include "tagfile.h"
#include "textcode.h"

namespace {

struct Loaded {
  std::string title;
  bool untitled = false;
  bool complete = false;
  bool disabled = false;
  ql3::TextForm form;
  std::vector<std::string> records;  // as the format can hold them
  std::vector<std::string> foreign;  // the bytes of the lines with a stand-in
};

Loaded Load(ql3::Selector& s) {
  ql3::LoadTagFile(s);
  Loaded l;
  l.title = s.tags.title;
  l.title.erase(l.title.find_last_not_of(' ') + 1);  // the file keeps no trailing blanks
  l.untitled = s.tags.untitled;
  l.complete = s.tags.firstLineComplete;
  l.disabled = s.tags.editingDisabled;
  l.form = s.tags.form;
  for (int i = 1; i <= s.tags.count; ++i) {
    l.records.push_back(ql3::FormatRecordForWrite(s.tags.Record(i)));
    if (const ql3::KeptLine* k = s.tags.kept.Find(l.records.back()); k && k->foreign)
      l.foreign.push_back(k->bytes);
  }
  return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using ql3::fuzz::Check;
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::string dir = ql3::fuzz::ScratchDir();
  ql3::fuzz::WriteFile(dir + "FUZZ.TAG", file);
  std::remove((dir + "FUZZ.BAG").c_str());

  auto* hb = new ql3::HeadlessBackend;
  ql3::Console con{std::unique_ptr<ql3::Backend>(hb)};
  ql3::Selector s(con);
  s.tagDir = dir;
  s.tags.fileName = "FUZZ.TAG";
  ql3::AllocateTable(s.tags, ql3::kMaxLimit, ql3::kMaxLimit);

  Loaded first = Load(s);
  // A truncated file is never saved: what was cut off would be lost.
  if (first.disabled) return 0;
  s.tags.edited = true;
  hb->Key('Y');
  ql3::SaveTagFileIfChanged(s);
  Check(ql3::fuzz::ReadFile(dir + "FUZZ.BAG") == file, "the backup is not the old file");

  Loaded second = Load(s);
  Check(!second.disabled, "the saved file cannot be edited");
  Check(second.untitled == first.untitled, "titled or not changed");
  // A file without a single line end shows a title of its own.
  if (first.complete) Check(second.title == first.title, "title changed", first.title + "|" + second.title);
  Check(second.records == first.records, "taglines changed",
        std::to_string(first.records.size()) + " -> " + std::to_string(second.records.size()));
  const std::string saved = ql3::fuzz::ReadFile(dir + "FUZZ.TAG");
  if (first.form.Utf8()) {
    Check(second.form.Utf8() || !ql3::HoldsUtf8Text(saved),
          "a UTF-8 file was saved in another encoding");
    Check(second.form.bom == first.form.bom, "the byte-order mark changed");
  }
  for (const std::string& bytes : first.foreign)
    Check(saved.find(bytes) != std::string::npos, "a line with a stand-in lost its bytes", bytes);
  return 0;
}
