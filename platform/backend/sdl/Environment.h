#pragma once
// What the desktop learns about its machine from the environment: the device language, and how long the
// process has been running.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

// Looks a variable up; returns nothing when unset. Tests pass a map instead of the process environment.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
EnvLookup processEnvironment();

// A POSIX locale name ("fr_FR.UTF-8", "zh_HK", "pt_BR@euro") as a device language code: the language in
// lower case ("fr", "pt"), except Chinese, which names its script: zh_TW, zh_HK and zh_MO (and zh_Hant)
// give "zh-TW", any other Chinese "zh-CN". "C", "POSIX" and unreadable names give "en".
std::string languageFromLocale(std::string_view locale);

// The language of the first non-empty one of LC_ALL, LC_MESSAGES and LANG, as the C library picks it.
std::string deviceLanguage(const EnvLookup& env);

// Milliseconds since the process was started (exec), from the kernel's record of its start (10 ms steps);
// nothing where that record cannot be read.
std::optional<double> processAgeMs();

} // namespace platform::sdl
