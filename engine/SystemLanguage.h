#pragma once
// The device's language as the engine names it ("English", "French", ..., "Unknown"), read from the
// process locale: LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not empty).
//
//   Current()          the language of this process's locale
//   FromLocale(text)   the language of a locale name such as "fr_CA.UTF-8" or "pt"; "C", "POSIX" and an
//                      empty name read as English (the system's untranslated default), anything else
//                      not known as "Unknown"
#include <string>
#include <string_view>

namespace engine {

class SystemLanguage {
public:
    static std::string Current();
    static std::string FromLocale(std::string_view locale);
};

} // namespace engine
