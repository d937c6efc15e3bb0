#pragma once
// How a sound class is made when it has no audio file: an effect recipe (a kind of sound with its pitch,
// repeats, vowels, envelope and variation) or a score (note data for a few instruments that loops).
// Parsed from a sound's "recipe" or "music" object; the synthesiser (platform/audio/Synth.h) plays them.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace detail {
class JsonValue;
}

// The kinds of effect the synthesiser knows. Names as in the asset files: `laugh`, `voice`, ...
enum class EffectType {
    Laugh, Voice, Talk, Cry, Animal, Bird, Monster,
    Splash, Whoosh, Scratch, Fall, Pop, Click, Bite, Step, Hit, Crash, Door, Creak, Fart, Rain,
    Motor, Buzz, Beep, Magic, Jingle, Bell, Boing, Zap, Drum, Note, Crowd, Drone, Tone,
    Fan, Blender, Drill, Lift, Trumpet, Tv
};

// Whose voice a laugh, voice, talk or cry is: each has a pitch range of its own, `pitch` moves within it.
enum class Speaker { Any, Gnorp, Woman, Man, Child };

struct EffectRecipe {
    EffectType type = EffectType::Tone;
    double pitch = 1;            // multiplies the kind's own pitch
    int count = 0;               // repeats (syllables, steps, bites, notes); 0: the kind's own
    std::string vowels;          // for voices: "a", "oau", ...; empty: the kind's own
    double glide = 0;            // semitones the pitch moves over the sound
    double attackMs = -1;        // rise time; below 0: the kind's own
    double fill = 1;             // share of the class's length the sound takes; the rest is silence
    double tone = 0.5;           // 0 dark .. 1 bright
    std::vector<int> notes;      // semitone steps for tunes (`jingle`, `bell`, `note`)
    int vary = 0;                // mixed into the random choices, so two classes of one kind differ
    Speaker who = Speaker::Any;  // for voices
};

enum class Instrument { Bass, Pluck, Pad, Lead, Bell, Organ, Piano, Choir, Strings, Marimba, Chip, Drums };

struct ScoreStep {
    enum class Kind { Rest, Hold, Notes };
    Kind kind = Kind::Rest;
    std::vector<int> degrees;    // scale degrees (0 the key note, 7 an octave up, -1 below); drums: the letters
};

struct ScorePart {
    Instrument instrument = Instrument::Pluck;
    int program = -1;            // the General MIDI program (drums: the kit); -1: the instrument's own
    int octave = 4;              // of degree 0 (4: the octave of middle C)
    double volume = 1;
    std::vector<ScoreStep> steps;
    // The steps a note struck on step i of the loop sounds for: its own and the holds after it, up to the
    // part's end.
    int heldFrom(int i) const;
};

struct Score {
    double bpm = 100;
    int key = 0;                     // semitones above C
    std::vector<int> scale;          // semitones of each degree within an octave
    int div = 2;                     // steps per beat
    std::vector<ScorePart> parts;
    int loopSteps() const;           // the longest part; shorter parts repeat within it
    int midiNote(int octave, int degree) const;   // the note number of a degree in a part of that octave
};

struct SoundRecipe {
    bool hasEffect = false;
    EffectRecipe effect;
    bool hasScore = false;
    Score score;
};

// A problem in a recipe: the field inside the sound's entry ("recipe.pitch", "music.parts[1].notes") and
// what is wrong. The asset loader words it as every other asset error.
struct RecipeError : std::runtime_error {
    RecipeError(std::string fieldPath, const std::string& what) : std::runtime_error(what), field(std::move(fieldPath)) {}
    std::string field;
};

// Reads the "recipe" and "music" keys of a sound's entry (either, both or neither may be there).
SoundRecipe parseSoundRecipe(const detail::JsonValue& entry);

const char* effectTypeName(EffectType type);

// The General MIDI program a part is played with: its own `gm`, else the one its instrument stands for.
int midiProgram(const ScorePart& part);

} // namespace platform
