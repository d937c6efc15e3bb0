/*
 * Answers questions about the machine through the C library and the kernel's process record. The
 * language path runs from an injected lookup through deviceLanguage to languageFromLocale, which
 * works on text alone, so it can be exercised without touching the real environment. The process
 * age stands apart and shares no state with it.
 */
#include "platform/backend/sdl/Environment.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace platform::sdl {

EnvLookup processEnvironment()
{
    return [](const char* name) -> std::optional<std::string> {
        // Copied into a string at once, since getenv's pointer may not outlive a later change to
        // the environment.
        if (const char* v = std::getenv(name)) return std::string(v);
        return std::nullopt;
    };
}

std::string languageFromLocale(std::string_view locale)
{
    // Drop ".codeset" and "@modifier".
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string lang, region;
    std::size_t i = 0;
    for (; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i) {
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
    }
    // For "zh_Hant_TW" the region stops at the second underscore and is "HANT", which still gives
    // "zh-TW".
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        for (++i; i < locale.size() && std::isalnum(static_cast<unsigned char>(locale[i])); ++i) {
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
        }
    }
    if (lang.size() < 2 || lang.size() > 3 || lang == "c" || lang == "posix") return "en";
    if (lang == "zh") {
        return region == "TW" || region == "HK" || region == "MO" || region == "HANT" ? "zh-TW" : "zh-CN";
    }
    return lang;
}

std::string deviceLanguage(const EnvLookup& env)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty value counts as unset, but "C" does not: LC_ALL=C gives "en" and LANG is not
        // consulted.
        if (auto v = env(name); v && !v->empty()) return languageFromLocale(*v);
    }
    return "en";
}

std::optional<double> processAgeMs()
{
    // Field 22 of /proc/self/stat is the start in clock ticks after boot, on the clock CLOCK_BOOTTIME reads.
    // The command name (field 2) is in parentheses and may hold blanks: fields are counted after its ')'.
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // The last ')' is sought because the command name may itself contain one. An unreadable file
    // leaves the line empty and ends here.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    unsigned long long startTicks = 0;
    // The first word after the name is field 3, hence the start at 3; a line that is too short
    // leaves startTicks at 0, which is refused below.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
    }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    struct timespec now {};
    if (startTicks == 0 || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // With 100 ticks a second, a start at tick 5000 is 50000 ms after boot; read at 60.5 s, the
    // age is 10500 ms.
    return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
}

} // namespace platform::sdl
