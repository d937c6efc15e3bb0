/*
 * Picks a font file for a piece of text and keeps the opened fonts. A text is first reduced to a
 * script by its code points, the script to a face by asking fontconfig, and the face with a pixel
 * size to an open font; both later steps are cached in maps that are emptied only with the
 * library. The preferred Chinese form feeds the first step, so changing it affects later lookups
 * and leaves the cached faces and fonts valid.
 */
#include "platform/backend/sdl/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

namespace platform::sdl {
namespace {

struct ScriptChoice {
    const char* lang;   // what fontconfig is asked for
    FcChar32 probe;     // a character the chosen face must have, or it is a fallback that cannot draw the script
};

// Scripts map to a language tag and a probe character. The probe is needed because fontconfig
// returns its nearest match even when no installed font covers the language.
ScriptChoice choiceFor(Script script)
{
    switch (script) {
    case Script::Japanese: return {"ja", 0x3042};             // hiragana a
    case Script::Korean: return {"ko", 0xAC00};               // hangul ga
    case Script::SimplifiedChinese: return {"zh-cn", 0x4E00};
    case Script::TraditionalChinese: return {"zh-tw", 0x4E00};
    case Script::Latin: break;
    }
    return {"en", 'A'};
}

} // namespace

Script scriptOf(std::string_view utf8, Script hanPreference)
{
    bool han = false, kana = false;
    const auto* bytes = reinterpret_cast<const FcChar8*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        FcChar32 c = 0;
        const int used = FcUtf8ToUcs4(bytes + i, &c, static_cast<int>(utf8.size() - i));
        if (used <= 0) {   // a malformed byte is skipped; it names no script
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(used);
        // Hangul settles the matter at once, even after kana or Han. Kana and Han are only noted,
        // because a later character may still outrank them.
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)) {
            return Script::Korean;
        }
        if (c >= 0x3040 && c <= 0x30FF) kana = true;
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
            (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) {
            han = true;
        }
    }
    // Kana is weighed after the whole text is read: Japanese often opens with Han characters, and
    // deciding at the first of them would call it Chinese.
    if (kana) return Script::Japanese;
    return han ? hanPreference : Script::Latin;
}

FontLibrary::FontLibrary() { start(FcInitLoadConfigAndFonts()); }

FontLibrary::FontLibrary(const std::vector<std::filesystem::path>& fontDirs)
{
    FcConfig* config = FcConfigCreate();
    // The configuration starts out empty, so matches come from these folders alone and do not
    // depend on the machine.
    for (const auto& dir : fontDirs) FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(dir.c_str()));
    start(config);
}

void FontLibrary::start(FcConfig* config)
{
    config_ = config;
    // SDL_ttf is started only if nobody else has done so, and ownsTtf_ records that this library
    // must shut it down.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "gnorp: text is not drawn: %s\n", TTF_GetError());
            return;
        }
        ownsTtf_ = true;
    }
    // Looking for the Latin face here also fills its cache entry, so the first ordinary text needs
    // no fontconfig search.
    if (!hasLatin()) std::fprintf(stderr, "gnorp: no font found (install fonts-dejavu-core); text is not drawn\n");
}

FontLibrary::~FontLibrary()
{
    // Fonts are closed before TTF_Quit, as SDL_ttf requires; the null entries are remembered
    // failures to open.
    for (auto& [key, font] : open_) {
        if (font) TTF_CloseFont(font);
    }
    if (ownsTtf_) TTF_Quit();
    if (config_) FcConfigDestroy(config_);
}

void FontLibrary::setDeviceLanguage(std::string_view code)
{
    hanPreference_ = code == "zh-TW" ? Script::TraditionalChinese : Script::SimplifiedChinese;
}

const FontLibrary::Face& FontLibrary::faceFor(Script script)
{
    if (auto it = faces_.find(script); it != faces_.end()) return it->second;
    Face face;
    const ScriptChoice choice = choiceFor(script);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(choice.lang));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Substitution applies the configuration's rules and then the defaults; fontconfig expects
    // both before a match is asked for.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = config_ ? FcFontMatch(config_, pattern, &result) : nullptr) {
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, choice.probe)) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The file name belongs to the match, so it is copied into the face before the pattern
            // is destroyed.
            face = {reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (face.path.empty() && script != Script::Latin) {
        if (!warnedCjk_) {
            std::fprintf(stderr, "gnorp: no CJK font found (install fonts-noto-cjk); Japanese, Korean and "
                                 "Chinese text will show as boxes\n");
            warnedCjk_ = true;
        }
        // The recursion ends after one step, as Latin never enters this branch. The Latin face is
        // then stored under the missing script too, so the search is not repeated.
        face = faceFor(Script::Latin);
    }
    // References into a std::map survive later insertions, so callers may keep the returned face
    // while others are added.
    return faces_[script] = face;
}

int FontLibrary::faceIdFor(std::string_view utf8) const
{
    // The number is the script's, so two scripts that fell back to the same Latin face still have
    // different ids.
    return static_cast<int>(scriptOf(utf8, hanPreference_));
}

TTF_Font* FontLibrary::fontFor(std::string_view utf8, int pixelSize)
{
    if (!TTF_WasInit()) return nullptr;
    const Face& face = faceFor(scriptOf(utf8, hanPreference_));
    if (face.path.empty()) return nullptr;
    pixelSize = std::max(1, pixelSize);
    // The index is part of the key because one collection file holds several faces: index 2 of a
    // file at 24 pixels is keyed as its path with "#2", and 24.
    const auto key = std::make_pair(face.path.string() + "#" + std::to_string(face.index), pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) std::fprintf(stderr, "gnorp: %s: %s\n", face.path.c_str(), TTF_GetError());
    open_[key] = font;   // a failure is remembered too, so it is reported once
    return font;
}

} // namespace platform::sdl
