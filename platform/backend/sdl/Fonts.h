#pragma once
// The fonts text is drawn with, found among the machine's installed fonts and opened lazily: a Latin and
// Cyrillic face for most text, and a CJK collection for Japanese, Korean and both Chinese scripts, opened
// only when such text first appears.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::sdl {

enum class Script { Latin, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

// The script a text needs: Korean for any Hangul, Japanese for any kana, Chinese (of the preferred form) for
// other Han ideographs and full-width forms, Latin otherwise.
Script scriptOf(std::string_view utf8, Script hanPreference);

class FontLibrary {
public:
    // Searches the given folders (recursively) for the font files; the default is the system's font folders.
    explicit FontLibrary(std::vector<std::filesystem::path> searchDirs = defaultSearchDirs());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static std::vector<std::filesystem::path> defaultSearchDirs();

    // Which Chinese form Han-only text takes: the traditional one for a "zh-TW" device, else simplified.
    void setDeviceLanguage(std::string_view code);

    // A face able to draw the text at that pixel size, or null when no usable font is installed. The face
    // stays valid for the library's life. Each distinct (face, size) is opened once.
    TTF_Font* fontFor(std::string_view utf8, int pixelSize);
    // A stable small number for the face fontFor picks, for cache keys.
    int faceIdFor(std::string_view utf8) const;

    bool hasLatin() const { return !latinPath_.empty(); }
    bool hasCjk() const { return !cjkPath_.empty(); }

private:
    struct Face {
        std::filesystem::path path;
        long index = 0;
    };
    Face faceFor(Script script);
    void scanCjkFaces();

    bool ownsTtf_ = false;
    Script hanPreference_ = Script::SimplifiedChinese;
    std::filesystem::path latinPath_, cjkPath_;
    bool cjkScanned_ = false;
    std::map<Script, long> cjkIndex_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;   // (path#index, pixel size)
};

} // namespace platform::sdl
