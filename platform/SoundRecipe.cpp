/*
 * Turns the "recipe" and "music" objects of a sound's JSON entry into checked EffectRecipe and
 * Score values, and works out note numbers, hold lengths and programs from a parsed score.
 * parseSoundRecipe picks the parser; each parser refuses unknown keys, then reads its fields
 * through small readers that take a fallback or a range. The first problem throws RecipeError with
 * the path of the field, so a partly read recipe is never returned. Name tables and enums are tied
 * by position alone, so both must change together.
 */
#include "platform/SoundRecipe.h"

#include "platform/detail/AssetJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numeric>
#include <sstream>

namespace platform {
namespace {

using detail::JsonValue;

// The index of a name is cast straight to EffectType, so the order must be that of the enum:
// "splash" is entry 7, as is EffectType::Splash. With fewer than 40 names the last entries would
// be null pointers.
constexpr std::array<const char*, 40> kEffectNames = {
    "laugh", "voice", "talk", "cry", "animal", "bird", "monster",
    "splash", "whoosh", "scratch", "fall", "pop", "click", "bite", "step", "hit", "crash", "door", "creak", "fart",
    "rain", "motor", "buzz", "beep", "magic", "jingle", "bell", "boing", "zap", "drum", "note", "crowd", "drone",
    "tone", "fan", "blender", "drill", "lift", "trumpet", "tv"};
constexpr std::array<const char*, 5> kSpeakerNames = {"any", "gnorp", "woman", "man", "child"};
// In the order of Instrument; kPrograms in midiProgram follows the same order.
constexpr std::array<const char*, 12> kInstrumentNames = {"bass", "pluck", "pad", "lead", "bell", "organ",
                                                          "piano", "choir", "strings", "marimba", "chip", "drums"};

// Semitones above the key note, rising from 0 within one octave. The lengths differ, so the degree
// that reaches the next octave does too: 7 in major, 5 in pentatonic.
const std::map<std::string, std::vector<int>, std::less<>>& scales()
{
    static const std::map<std::string, std::vector<int>, std::less<>> s = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"phrygian", {0, 1, 3, 5, 7, 8, 10}},   {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
        {"pentatonic", {0, 2, 4, 7, 9}},        {"blues", {0, 3, 5, 6, 7, 10}},
        {"whole", {0, 2, 4, 6, 8, 10}},         {"chromatic", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    return s;
}

// Being noreturn, it lets nameIndex end in a call to it without returning a value.
[[noreturn]] void fail(const std::string& field, const std::string& what) { throw RecipeError(field, what); }

std::string typeOf(const JsonValue& v)
{
    return v.typeName();
}

template <std::size_t N>
std::string listOf(const std::array<const char*, N>& names)
{
    std::string s;
    for (const char* n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

// Keys an object may hold, besides "comment".
void onlyKeys(const JsonValue& obj, const std::string& at, std::initializer_list<std::string_view> allowed)
{
    // Runs before any field is read, so the readers below can look keys up without testing for an
    // object again. A misspelt optional key is reported here, where it would otherwise leave the
    // default in force unnoticed.
    if (!obj.isObject()) fail(at, "expected an object, found " + typeOf(obj));
    for (const auto& item : obj.members()) {
        if (item.key == "comment" || std::find(allowed.begin(), allowed.end(), item.key) != allowed.end()) continue;
        std::string list;
        for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        fail(at + "." + std::string(item.key), "unknown key (expected one of: " + list + ", comment)");
    }
}

// The fallback is returned without the range check. A caller can thus pass one outside the range
// to mean "not given", as parseEffect does with -1 for "attack", a value no file can set.
double number(const JsonValue& obj, const char* key, const std::string& at, double fallback, double lo, double hi)
{
    auto it = obj.find(key);
    if (!it) return fallback;
    if (!it->isNumber()) fail(at + "." + key, "expected a number, found " + typeOf(*it));
    const double d = it->asDouble();
    // Written as a negation so that a NaN, which fails both comparisons, is refused too.
    if (!(d >= lo && d <= hi)) {
        std::ostringstream s;
        s << "expected a number from " << lo << " to " << hi << ", found " << d;
        fail(at + "." + key, s.str());
    }
    return d;
}

int integer(const JsonValue& obj, const char* key, const std::string& at, int fallback, int lo, int hi)
{
    auto it = obj.find(key);
    if (!it) return fallback;
    if (!it->isInteger()) fail(at + "." + key, "expected an integer, found " + typeOf(*it));
    const auto v = it->asInt64();
    // Compared in 64 bits before the cast, so a huge value is reported and not cut down to an int
    // that happens to fit.
    if (v < lo || v > hi) {
        fail(at + "." + key, "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " +
                        std::to_string(v));
    }
    return static_cast<int>(v);
}

// An absent optional key and an empty string both come back as "". A required key may still be
// empty here; nameIndex or parseSteps then refuses it.
std::string text(const JsonValue& obj, const char* key, const std::string& at, bool required)
{
    auto it = obj.find(key);
    if (!it) {
        if (required) fail(at + "." + key, "missing");
        return {};
    }
    if (!it->isString()) fail(at + "." + key, "expected a string, found " + typeOf(*it));
    return std::string(it->asString());
}

// The match is exact, upper and lower case included.
template <std::size_t N>
int nameIndex(const std::array<const char*, N>& names, const std::string& name, const std::string& field)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    fail(field, "\"" + name + "\" is not one of: " + listOf(names));
}

EffectRecipe parseEffect(const JsonValue& v)
{
    const std::string at = "recipe";
    onlyKeys(v, at, {"type", "pitch", "count", "vowels", "glide", "attack", "fill", "tone", "notes", "vary", "who"});
    EffectRecipe r;
    r.type = static_cast<EffectType>(nameIndex(kEffectNames, text(v, "type", at, true), at + ".type"));
    r.pitch = number(v, "pitch", at, 1, 0.05, 20);
    r.count = integer(v, "count", at, 0, 0, 64);
    r.vowels = text(v, "vowels", at, false);
    if (r.vowels.size() > 16) fail(at + ".vowels", "at most 16 vowels");
    for (char c : r.vowels) {
        // Tested letter by letter: "oau" passes, "oA" fails on the "A".
        if (std::string_view("aeiou").find(c) == std::string_view::npos) {
            fail(at + ".vowels", std::string("'") + c + "' is not a vowel (a, e, i, o, u)");
        }
    }
    r.glide = number(v, "glide", at, 0, -48, 48);
    r.attackMs = number(v, "attack", at, -1, 0, 5000);
    r.fill = number(v, "fill", at, 1, 0.05, 1);
    r.tone = number(v, "tone", at, 0.5, 0, 1);
    r.vary = integer(v, "vary", at, 0, 0, 1'000'000);
    // The key is looked for first because an absent one would read as "", which is no speaker's
    // name; without it the default Speaker::Any stays.
    if (v.contains("who")) r.who = static_cast<Speaker>(nameIndex(kSpeakerNames, text(v, "who", at, true), at + ".who"));
    if (auto it = v.find("notes"); it) {
        // The array test comes first, so the size is asked of an array only. An empty list is an
        // error; leaving the key out is how a recipe goes without notes.
        if (!it->isArray() || it->empty() || it->size() > 32) fail(at + ".notes", "expected 1 to 32 semitone steps");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const JsonValue& n = (*it)[i];
            if (!n.isInteger() || n.asInt64() < -36 || n.asInt64() > 36) {
                fail(at + ".notes[" + std::to_string(i) + "]", "expected an integer from -36 to 36");
            }
            r.notes.push_back(static_cast<int>(n.asInt64()));
        }
    }
    return r;
}

// Sharps and flats of one pitch share a number, as C# and Db are both 1. Spellings outside the
// table, such as "Cb" or a lower-case "c", are refused.
int keyOf(const std::string& name, const std::string& field)
{
    static const std::map<std::string, int, std::less<>> keys = {
        {"C", 0}, {"C#", 1}, {"Db", 1}, {"D", 2}, {"D#", 3}, {"Eb", 3}, {"E", 4}, {"F", 5}, {"F#", 6},
        {"Gb", 6}, {"G", 7}, {"G#", 8}, {"Ab", 8}, {"A", 9}, {"A#", 10}, {"Bb", 10}, {"B", 11}};
    auto it = keys.find(name);
    if (it == keys.end()) fail(field, "\"" + name + "\" is not a key (C, C#, Db, D, ... B)");
    return it->second;
}

// One step per token: a scale degree ("0", "-2", "9"), a chord ("0+2+4"), "." rest, "-" hold; for drums
// the letters k (kick), s (snare), h (closed hat), o (open hat), t (tom), c (clap), r (ride), x (crash cymbal),
// joined by "+".
std::vector<ScoreStep> parseSteps(const std::string& notes, bool drums, const std::string& field)
{
    std::vector<ScoreStep> steps;
    // Tokens apart by white space, as a stream reads words.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    for (std::size_t at = 0;;) {
        while (at < notes.size() && space(notes[at])) ++at;
        if (at == notes.size()) break;
        std::size_t end = at;
        while (end < notes.size() && !space(notes[end])) ++end;
        const std::string_view token(notes.data() + at, end - at);
        at = end;
        // The current step is not in the list yet, hence the 1 added: messages count steps from 1.
        const auto stepFail = [&](const char* what) {
            fail(field, "step " + std::to_string(steps.size() + 1) + " \"" + std::string(token) + "\": " + what);
        };
        ScoreStep step;
        if (token == ".") step.kind = ScoreStep::Kind::Rest;
        else if (token == "-") {
            // Only a hold at the very start is refused; one after a rest passes.
            if (steps.empty()) fail(field, "a hold \"-\" before any note");
            step.kind = ScoreStep::Kind::Hold;
        } else {
            step.kind = ScoreStep::Kind::Notes;
            std::size_t from = 0;
            // The bound is <= so that a trailing "+" is caught: in "0+" the second pass starts at
            // 2, the token's size, and finds an empty part, which is refused. "0+2+4" starts parts
            // at 0, 2 and 4 and leaves at the last one, where no "+" follows.
            while (from <= token.size()) {
                const auto plus = token.find('+', from);
                const std::string_view part = token.substr(from, plus == std::string_view::npos ? std::string_view::npos : plus - from);
                if (drums) {
                    if (part.size() != 1 || std::string_view("kshotcrx").find(part[0]) == std::string_view::npos) {
                        stepFail("expected drum letters k, s, h, o, t, c, r or x");
                    }
                    // The letter itself is stored as its character code, so the degrees of a drum
                    // part are not pitches and do not suit midiNote.
                    step.degrees.push_back(part[0]);
                } else {
                    // A part holds no "+" and no white space: a whole decimal number or nothing.
                    int d = 0;
                    const auto [stop, ec] = std::from_chars(part.data(), part.data() + part.size(), d);
                    // The number must fill the whole part: "2x" stops at the "x" and is refused,
                    // as is a number too large for an int.
                    if (part.empty() || ec != std::errc() || stop != part.data() + part.size() || d < -21 || d > 28) {
                        stepFail("expected a scale degree from -21 to 28, \".\" or \"-\"");
                    }
                    step.degrees.push_back(d);
                }
                if (plus == std::string_view::npos) break;
                from = plus + 1;
            }
        }
        steps.push_back(std::move(step));
        // Tested after the step is added: 1024 steps pass, the next one throws.
        if (steps.size() > 1024) fail(field, "more than 1024 steps");
    }
    if (steps.empty()) fail(field, "no steps");
    return steps;
}

Score parseScore(const JsonValue& v)
{
    const std::string at = "music";
    onlyKeys(v, at, {"bpm", "key", "scale", "div", "parts"});
    Score s;
    s.bpm = number(v, "bpm", at, 100, 30, 300);
    // A key that is absent or empty means C; an empty scale likewise means major.
    s.key = keyOf(text(v, "key", at, false).empty() ? "C" : text(v, "key", at, false), at + ".key");
    const std::string scale = text(v, "scale", at, false);
    auto sc = scales().find(scale.empty() ? "major" : scale);
    if (sc == scales().end()) {
        std::string list;
        for (const auto& [name, steps] : scales()) list += (list.empty() ? "" : ", ") + name;
        fail(at + ".scale", "\"" + scale + "\" is not one of: " + list);
    }
    s.scale = sc->second;
    s.div = integer(v, "div", at, 2, 1, 4);
    auto parts = v.find("parts");
    if (!parts || !parts->isArray() || parts->empty() || parts->size() > 8) {
        fail(at + ".parts", "expected an array of 1 to 8 parts");
    }
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const std::string pat = at + ".parts[" + std::to_string(i) + "]";
        const JsonValue& p = (*parts)[i];
        onlyKeys(p, pat, {"inst", "gm", "octave", "vol", "notes"});
        ScorePart part;
        // Read before the octave and the steps, since both depend on it: a bass defaults to octave
        // 2, and drums take letters in place of degrees.
        part.instrument = static_cast<Instrument>(nameIndex(kInstrumentNames, text(p, "inst", pat, true), pat + ".inst"));
        // Program 0 is a real one, so -1 marks a part without its own.
        part.program = integer(p, "gm", pat, -1, 0, 127);
        part.octave = integer(p, "octave", pat, part.instrument == Instrument::Bass ? 2 : 4, 1, 7);
        part.volume = number(p, "vol", pat, 1, 0, 2);
        part.steps = parseSteps(text(p, "notes", pat, true), part.instrument == Instrument::Drums, pat + ".notes");
        s.parts.push_back(std::move(part));
    }
    const int loop = s.loopSteps();
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
        // Shorter parts repeat inside the loop and must come out even. With a loop of 16, a part
        // of 4 steps fits four times, while one of 6 leaves 4 over and is refused. parseSteps lets
        // no empty part through, so the divisor is never 0.
        if (loop % static_cast<int>(s.parts[i].steps.size()) != 0) {
            fail(at + ".parts[" + std::to_string(i) + "].notes",
                 std::to_string(s.parts[i].steps.size()) + " steps do not divide the loop of the longest part (" +
                     std::to_string(loop) + " steps)");
        }
    }
    return s;
}

} // namespace

// Needs a part with steps and an i of 0 or more, which may run past the part's end since it is
// wrapped. For "0 - - 2", step 4 wraps to 0 and gives 3: itself and two holds.
int ScorePart::heldFrom(int i) const
{
    const int len = static_cast<int>(steps.size());
    // The count stops at the part's end and does not wrap to its first step.
    int held = 1;
    while (held < len - i % len && steps[static_cast<std::size_t>(i % len + held)].kind == ScoreStep::Kind::Hold) ++held;
    return held;
}

// Gives 0 for a score without parts.
int Score::loopSteps() const
{
    std::size_t n = 0;
    for (const auto& p : parts) n = std::max(n, p.steps.size());
    return static_cast<int>(n);
}

// Needs a filled scale. In C major at octave 4, degree 0 is 60 and degree 9 is 76: one octave up,
// then index 2, which adds 4.
int Score::midiNote(int octave, int degree) const
{
    const int len = static_cast<int>(scale.size());
    // Rounds down, where plain division would round towards 0 and leave a negative index. In a
    // scale of 7, degree -1 gives octave -1 and index 6, degree -7 gives octave -1 and index 0.
    const int oct = degree >= 0 ? degree / len : -((-degree + len - 1) / len);
    return 12 * (octave + 1) + key + 12 * oct + scale[static_cast<std::size_t>(degree - oct * len)];
}

const char* effectTypeName(EffectType type) { return kEffectNames[static_cast<std::size_t>(type)]; }

int midiProgram(const ScorePart& part)
{
    if (part.program >= 0) return part.program;
    // bass: acoustic bass, pluck: nylon guitar, pad: warm pad, lead: flute, bell: glockenspiel, organ: drawbar,
    // piano: grand, choir: aahs, strings: ensemble, marimba, chip: square lead, drums: the standard kit.
    static constexpr std::array<int, 12> kPrograms = {32, 24, 89, 73, 9, 16, 0, 52, 48, 12, 80, 0};
    return kPrograms[static_cast<std::size_t>(part.instrument)];
}

SoundRecipe parseSoundRecipe(const JsonValue& entry)
{
    SoundRecipe r;
    const auto effect = entry.find("recipe");
    const auto music = entry.find("music");
    // Refused before either is parsed, so this error comes ahead of any inside them. An entry with
    // neither is no error: both flags stay false.
    if (effect && music) fail("music", "a sound has a recipe or music, not both");
    if (effect) {
        r.effect = parseEffect(*effect);
        r.hasEffect = true;
    }
    if (music) {
        r.score = parseScore(*music);
        r.hasScore = true;
    }
    return r;
}

} // namespace platform
