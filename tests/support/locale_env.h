// The locale variables set for one test and put back after it.
#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace ql3::testing {

class ScopedLocale {
 public:
  // LANG set to `lang` (unset when nullptr), LC_ALL and LC_CTYPE unset.
  explicit ScopedLocale(const char* lang) {
    for (size_t i = 0; i < kVars.size(); ++i) {
      const char* v = std::getenv(kVars[i]);
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
      unsetenv(kVars[i]);
    }
    if (lang != nullptr) setenv("LANG", lang, 1);
  }
  ~ScopedLocale() {
    for (size_t i = 0; i < kVars.size(); ++i) {
      if (saved_[i])
        setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVars[i]);
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  static constexpr std::array<const char*, 3> kVars = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::array<std::optional<std::string>, 3> saved_;
};

}  // namespace ql3::testing
