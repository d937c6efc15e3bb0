#include "platform/backend/sdl/Environment.h"

#include <cctype>
#include <cstdlib>

namespace platform::sdl {

EnvLookup processEnvironment()
{
    return [](const char* name) -> std::optional<std::string> {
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
        if (auto v = env(name); v && !v->empty()) return languageFromLocale(*v);
    }
    return "en";
}

} // namespace platform::sdl
