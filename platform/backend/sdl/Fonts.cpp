#include "platform/backend/sdl/Fonts.h"

#include <cstdio>
#include <string>

namespace platform::sdl {
namespace {

// Decodes one UTF-8 sequence at s[i], advancing i; malformed bytes decode as U+FFFD.
char32_t nextCodepoint(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = b0 & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// The first name of the list that some directory holds; the directories are walked once, not once a name.
std::filesystem::path findFile(const std::vector<std::filesystem::path>& dirs,
                               std::initializer_list<const char*> names)
{
    std::vector<std::filesystem::path> found(names.size());
    for (const auto& dir : dirs) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 dir, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto file = it->path().filename();
            std::size_t k = 0;
            for (const char* name : names) {
                if (found[k].empty() && file == name) found[k] = it->path();
                ++k;
            }
            if (!found.front().empty()) return found.front();
        }
    }
    for (const auto& path : found) {
        if (!path.empty()) return path;
    }
    return {};
}

} // namespace

Script scriptOf(std::string_view utf8, Script hanPreference)
{
    bool han = false, kana = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodepoint(utf8, i);
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)) {
            return Script::Korean;
        }
        if (c >= 0x3040 && c <= 0x30FF) kana = true;
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
            (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) {
            han = true;
        }
    }
    if (kana) return Script::Japanese;
    return han ? hanPreference : Script::Latin;
}

std::vector<std::filesystem::path> FontLibrary::defaultSearchDirs()
{
    return {"/usr/share/fonts", "/usr/local/share/fonts"};
}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> searchDirs)
{
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "gnorp: text is not drawn: %s\n", TTF_GetError());
            return;
        }
        ownsTtf_ = true;
    }
    latinPath_ = findFile(searchDirs, {"DejaVuSans.ttf", "NotoSans-Regular.ttf", "LiberationSans-Regular.ttf"});
    cjkPath_ = findFile(searchDirs, {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Regular.otf",
                                     "NotoSansCJKsc-Regular.otf", "wqy-microhei.ttc", "wqy-zenhei.ttc"});
    if (latinPath_.empty() && cjkPath_.empty()) {
        std::fprintf(stderr, "gnorp: no font found (install fonts-dejavu-core and fonts-noto-cjk); "
                             "text is not drawn\n");
    } else if (cjkPath_.empty()) {
        std::fprintf(stderr, "gnorp: no CJK font found (install fonts-noto-cjk); Japanese, Korean and "
                             "Chinese text will show as boxes\n");
    }
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
    if (ownsTtf_) TTF_Quit();
}

void FontLibrary::setDeviceLanguage(std::string_view code)
{
    hanPreference_ = code == "zh-TW" ? Script::TraditionalChinese : Script::SimplifiedChinese;
}

void FontLibrary::scanCjkFaces()
{
    cjkScanned_ = true;
    // A collection holds one face per region; they all cover every CJK script but draw some ideographs in
    // the region's own form, so pick the face by the text's script.
    static const std::pair<Script, const char*> kRegions[] = {
        {Script::Japanese, " JP"}, {Script::Korean, " KR"},
        {Script::SimplifiedChinese, " SC"}, {Script::TraditionalChinese, " TC"}};
    for (long index = 0; index < 32; ++index) {
        TTF_Font* probe = TTF_OpenFontIndex(cjkPath_.c_str(), 12, index);
        if (!probe) break;
        const char* family = TTF_FontFaceFamilyName(probe);
        const std::string name = family ? family : "";
        for (const auto& [script, suffix] : kRegions) {
            if (name.ends_with(suffix) && !cjkIndex_.contains(script)) cjkIndex_[script] = index;
        }
        TTF_CloseFont(probe);
    }
}

FontLibrary::Face FontLibrary::faceFor(Script script)
{
    if (script == Script::Latin && !latinPath_.empty()) return {latinPath_, 0};
    if (cjkPath_.empty()) return {latinPath_, 0};
    if (!cjkScanned_) scanCjkFaces();
    auto it = cjkIndex_.find(script);
    return {cjkPath_, it != cjkIndex_.end() ? it->second : 0};
}

int FontLibrary::faceIdFor(std::string_view utf8) const
{
    return static_cast<int>(scriptOf(utf8, hanPreference_));
}

TTF_Font* FontLibrary::fontFor(std::string_view utf8, int pixelSize)
{
    if (!TTF_WasInit()) return nullptr;
    const Face face = faceFor(scriptOf(utf8, hanPreference_));
    if (face.path.empty()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    const auto key = std::make_pair(face.path.string() + "#" + std::to_string(face.index), pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) std::fprintf(stderr, "gnorp: %s: %s\n", face.path.c_str(), TTF_GetError());
    open_[key] = font;   // a failure is remembered too, so it is reported once
    return font;
}

} // namespace platform::sdl
