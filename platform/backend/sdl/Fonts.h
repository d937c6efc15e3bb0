#pragma once
// The fonts text is drawn with, chosen by fontconfig by language and opened lazily: the machine's sans-serif
// face for most text (Latin, Cyrillic and the rest), and its Japanese, Korean, Simplified and Traditional
// Chinese faces for CJK text, each chosen only when such text first appears.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _FcConfig FcConfig;

namespace platform::sdl {

enum class Script { Latin, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

// The script a text needs: Korean for any Hangul, Japanese for any kana, Chinese (of the preferred form) for
// other Han ideographs and full-width forms, Latin otherwise.
Script scriptOf(std::string_view utf8, Script hanPreference);

class FontLibrary {
public:
    // The system's fonts, as fontconfig knows them.
    FontLibrary();
    // Only the fonts below these folders (for tests and tools).
    explicit FontLibrary(const std::vector<std::filesystem::path>& fontDirs);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Which Chinese form Han-only text takes: the traditional one for a "zh-TW" device, else simplified.
    void setDeviceLanguage(std::string_view code);

    // A face able to draw the text at that pixel size, or null when no usable font is installed. The face
    // stays valid for the library's life. Each distinct (face, size) is opened once.
    TTF_Font* fontFor(std::string_view utf8, int pixelSize);
    // A stable small number for the face fontFor picks, for cache keys.
    int faceIdFor(std::string_view utf8) const;

    struct Face {
        std::filesystem::path path;
        int index = 0;   // the face inside a collection
    };
    // The face chosen for a script; an empty path when the machine has none that covers it.
    const Face& faceFor(Script script);

    bool hasLatin() { return !faceFor(Script::Latin).path.empty(); }
    bool hasCjk() { return !faceFor(Script::SimplifiedChinese).path.empty(); }

private:
    void start(FcConfig* config);

    FcConfig* config_ = nullptr;
    bool ownsTtf_ = false;
    bool warnedCjk_ = false;
    Script hanPreference_ = Script::SimplifiedChinese;
    std::map<Script, Face> faces_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;   // (path#index, pixel size)
};

} // namespace platform::sdl
