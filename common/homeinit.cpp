#include "homeinit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "config.h"
#include "fatal.h"
#include "sysfile.h"
#include "system.h"
#include "textcode.h"

namespace ql3 {

namespace fs = std::filesystem;

namespace {

constexpr char kConfigName[] = "QL30.CFG";

bool HasConfig(const std::string& dir) { return FileLength(dir + kConfigName) == long(kConfigSize); }

// The sample text files are code page 437; a home made under a UTF-8
// locale gets them in UTF-8, as the programs write any new file there.
bool IsSampleText(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  const std::string ext = name.substr(dot);
  return ext == ".TAG" || ext == ".FRM" || ext == ".TUN" || ext == ".XLT";
}

// The bytes of a code page 437 text file in UTF-8: characters beyond ASCII
// become their UTF-8 form; line ends and every ASCII byte stay.
std::string InUtf8(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    if (uint8_t(c) < 0x80)
      out += c;
    else
      out += Cp437ToUtf8(std::string_view(&c, 1));
  }
  return out;
}

bool CopyFile(const fs::path& from, const std::string& to, std::error_code& ec) {
  const std::string name = from.filename().string();
  if (NewFileEncoding() == TextEncoding::kUtf8 && IsSampleText(name)) {
    std::optional<std::string> bytes = ReadFileBytes(from.string());
    if (bytes && !HoldsUtf8Text(*bytes)) {
      std::string error;
      if (TryWriteWholeFile(to, InUtf8(*bytes), &error)) return true;
      ec = std::error_code(errno, std::generic_category());
      return false;
    }
  }
  return fs::copy_file(from, to, ec);
}

// Copies the data files that `dir` does not hold yet.
bool CopyData(const std::string& dataDir, const std::string& dir, std::string& message) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dataDir, ec)) {
    std::string name = e.path().filename().string();
    if (name == kConfigName || !e.is_regular_file()) continue;
    if (fs::exists(dir + name)) continue;  // the user's own file stays
    if (!CopyFile(e.path(), dir + name, ec) && !ec) ec = std::make_error_code(std::errc::io_error);
    if (ec) {
      message = "Cannot copy " + name + " to " + dir + ": " + ec.message();
      return false;
    }
  }
  if (ec) message = "Cannot read " + dataDir + ": " + ec.message();
  return !ec;
}

// The factory configuration with `tagDir` as its TagDirectory, created
// beside the data, never over a file that is there.
bool WriteConfig(const std::string& dataDir, const std::string& dir, std::string& message) {
  std::optional<std::string> bytes = ReadFileBytes(dataDir + kConfigName);
  if (!bytes || bytes->size() != kConfigSize) {
    message = "Cannot read the factory " + dataDir + kConfigName;
    return false;
  }
  // Without the "/", in the field's code page 437 characters.
  std::string tagDir = RecordableName(dir.substr(0, dir.size() - 1));
  bytes->replace(size_t(kPosTagDirectory - 1), size_t(kTagDirectoryWidth),
                 tagDir + std::string(size_t(kTagDirectoryWidth) - tagDir.size(), ' '));
  std::string path = dir + kConfigName;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  bool ok = fd >= 0 && WriteAllBytes(fd, *bytes);
  int err = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    if (fd >= 0) ::unlink(path.c_str());
    message = FileErrorText("create", path, err);
  }
  return ok;
}

}  // namespace

std::string PackageDataDir() {
  std::string own = OwnPath();
  std::vector<std::string> candidates;
  if (!own.empty()) {
    candidates.push_back(own + "../share/ql3/");
    candidates.push_back(own + "../data/home/");  // a program run from the build tree
  }
#ifdef QL3_INSTALL_DATADIR
  candidates.push_back(std::string(QL3_INSTALL_DATADIR) + "/");
#endif
  for (const std::string& c : candidates) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(c, ec);
    std::string dir = ec ? c : canonical.string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    if (HasConfig(dir)) return dir;
  }
  return std::string();
}

bool InitHome(const std::string& dir, const std::string& dataDir, std::string& message) {
  if (dataDir.empty()) {
    message = "Cannot find the package data (share/ql3 beside the programs)";
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::path absolute = fs::absolute(dir, ec);
  if (!ec) absolute = fs::weakly_canonical(absolute, ec);
  if (ec || !fs::is_directory(absolute)) {
    message = "Cannot make the directory " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  std::string home = absolute.string();
  if (home.back() != '/') home += '/';
  if (FileLength(ResolvePath(home + kConfigName)) >= 0) {
    message = home + kConfigName + " is there already; nothing was changed";
    return false;
  }
  // The field holds code page 437 characters: the path is counted in them.
  const std::string field = RecordableName(home.substr(0, home.size() - 1));
  if (field.empty() && home.size() > 1) {
    message = "The path " + home + " has characters QL30.CFG cannot hold for the tag directory";
    return false;
  }
  if (field.size() > size_t(kTagDirectoryWidth)) {
    message = "The path " + home + " is longer than the " + std::to_string(kTagDirectoryWidth) +
              " characters QL30.CFG holds for the tag directory";
    return false;
  }
  if (!CopyData(dataDir, home, message) || !WriteConfig(dataDir, home, message)) return false;
  message = "Made a home in " + home + ": start the programs there, or set QL3=" +
            home.substr(0, home.size() - 1);
  return true;
}

}  // namespace ql3
