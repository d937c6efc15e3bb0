#pragma once
// The asset library: symbols (frames, placeholder look, child placements), caption texts and sound
// descriptions, loaded from the JSON files of the assets folder and validated as they are read.
#include "platform/DisplayObject.h"

#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Raised while loading: the message names the file, the symbol and the field that is wrong.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TextSpec {
    std::string text;          // initial text
    double width = 100, height = 20, fontSize = 18;
    std::uint32_t color = 0x000000;
    TextField::Align align = TextField::Align::Left;
};

// A placement's values changing over its frames: the values it ends with on its last frame ("to"), reached
// from its own values on its first frame along the ease. A value not given stays the placement's own.
struct Tween {
    enum class Ease { Linear, In, Out, InOut };
    std::optional<double> x, y, rotation, scaleX, scaleY, alpha;
    Ease ease = Ease::Linear;
    int every = 1;   // the values move on every `every`-th frame and are held between (the last frame ends it)
};

// Progress 0..1 along the ease for time t in 0..1: quadratic in, out and in-out.
double easeProgress(Tween::Ease ease, double t);

// One child on a run of frames of its parent. Consecutive frames that hold the same name and symbol hold the
// same instance; a second placement of that name on the following frames moves the instance (new x, y).
struct Placement {
    std::string name;            // instance name; may be empty for anonymous decoration
    std::string symbol;          // symbol name for clips; empty for a text field
    bool isText = false;
    TextSpec text;               // when isText
    bool mouseEnabled = false;   // text fields only; clips take it from their symbol
    double x = 0, y = 0;
    double rotation = 0;         // degrees clockwise, about the child's origin
    double scaleX = 1, scaleY = 1;
    double alpha = 1;            // 0..1
    std::shared_ptr<const Tween> tween;   // only with to > from; out of line, as few placements have one
    std::string textSet;         // symbols only: the text set of the captions under it (DrawItem::textSet)
    int from = 1, to = 1;        // first and last frame of the parent (1-based, inclusive)
};

struct SymbolDef {
    std::string name;
    int frames = 1;
    Look look;                               // own rectangle, colour, label (look.drawn false: none)
    std::vector<std::string> frameLabels;    // empty, or one label per frame replacing look.label
    std::map<std::string, int, std::less<>> frameNames;   // a name -> the frame it names (1-based)
    bool caption = false;                    // a caption: frameLabels are its text in each language
    bool mouseEnabled = false;               // own rectangle takes presses
    bool loop = true;                        // false: a playing clip stops on its last frame
    std::vector<Placement> placements;
    std::string file;                        // the JSON file it came from, for messages
};

struct SoundRecipe;

struct SoundDef {
    enum class Kind { Effect, Music, Loop };
    std::string name;            // the sound class name ("s01_bachok")
    Kind kind = Kind::Effect;
    double lengthMs = 500;       // one play; a loop-1 sound ends after this much virtual time
    std::string file;            // optional audio file relative to the assets folder; empty: synthesised
    std::shared_ptr<const SoundRecipe> recipe;   // how it is synthesised (platform/SoundRecipe.h); null: a plain tone
};

// Bounds on what one library may ask for, checked while loading, so that a mistaken or hostile file is
// refused with a message naming the file, the symbol and the field rather than exhausting the memory or the
// stack later. The defaults lie far above what the game needs; assets/README.md lists them.
struct AssetLimits {
    std::uintmax_t fileBytes = 8u << 20;      // bytes of one asset file (*.json): parsed whole into memory
    int frames = 10'000;                      // frames of one symbol or caption
    std::uint64_t totalFrames = 1'000'000;    // frames of all symbols and captions together
    int nesting = 64;                         // levels of a symbol's tree: itself, its children, theirs ...
    std::uint64_t placements = 100'000;       // clips and text fields one symbol's tree places, on all frames
    std::uint64_t picturePixels = 128u << 20; // pixels of all PNG pictures together, a file counted once
    double soundMs = 600'000;                 // length of one sound (every sound is rendered into memory)
    double totalSoundMs = 3'600'000;          // lengths of all sounds together
};

class AssetLibrary {
public:
    static constexpr int kStageWidth = 1024;
    static constexpr int kStageHeight = 768;

    // Reads every *.json below dir (links to folders are refused, not followed). Throws AssetError naming
    // file, symbol and field on the first problem: malformed JSON, a missing or mistyped field, a duplicate
    // symbol, a placement of an unknown symbol, a frame range outside the parent, a caption missing a
    // language, anything past `limits`. Time and memory grow in step with the size of the files.
    static AssetLibrary loadDirectory(const std::filesystem::path& dir, const AssetLimits& limits = {});
    // The assets folder: $GNORP_ASSETS if set, else the installed folder beside the executable, else the
    // source tree's assets/ (so a build tree runs without installing).
    static std::filesystem::path locate();

    const SymbolDef* symbol(std::string_view name) const;
    const SoundDef* sound(std::string_view name) const;
    const std::map<std::string, SymbolDef, std::less<>>& symbols() const { return symbols_; }
    const std::map<std::string, SoundDef, std::less<>>& sounds() const { return sounds_; }
    // Interface languages in caption frame order ("en", "nl", ... "zh-TW").
    const std::vector<std::string>& languages() const { return languages_; }
    std::filesystem::path directory() const { return dir_; }
    // The SVG and PNG files below the folder's pictures/ that no symbol's look names, relative to the folder
    // and sorted: art left behind when a symbol moved to another picture. Links to folders are not followed
    // and unreadable folders are passed over; a library made in code has none.
    std::vector<std::string> unnamedPictures() const;

    // For tests and tools that build a library in code. Re-adding a name replaces it.
    void addSymbol(SymbolDef def);
    void addSound(SoundDef def);

private:
    std::map<std::string, SymbolDef, std::less<>> symbols_;
    std::map<std::string, SoundDef, std::less<>> sounds_;
    std::vector<std::string> languages_;
    std::filesystem::path dir_;
};

} // namespace platform
