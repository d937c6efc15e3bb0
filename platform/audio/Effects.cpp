// The effect kinds: each one a small recipe of voices, noise bands, tones and bells.
#include "platform/SoundRecipe.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/Synth.h"

#include <algorithm>
#include <string>

namespace platform::audio::detail {
namespace {

// Turns an effect recipe into samples in a float buffer. renderEffect() wraps the caller's buffer
// in a Mix, seeds one Random and calls the kind's function through a table indexed by the recipe's
// type; that function places voices, noise bands, tones and bells at times in seconds, and they
// are added into the mix. A Ctx carries the mix, the rate, the length, the random source and the
// recipe through these calls. Voices and noise draw random numbers for each sample they make, so
// adding, removing, lengthening or reordering one changes what later draws give, and with them the
// rest of the sound.
struct Ctx {
    Mix& mix;
    double rate;
    double len;          // seconds the sound takes
    Random& rng;
    const EffectRecipe& r;

    double p() const { return r.pitch; }
    // A recipe count of zero or less means the kind's own number. The fallback is raised to at
    // least 1, so the kinds can divide the length by the result: talk() over 0.1 s asks for 0
    // syllables and gets 1.
    int count(int fallback) const { return r.count > 0 ? r.count : std::max(1, fallback); }
    // The view points into the recipe, so it must not outlive it. The fallbacks given here are not
    // empty, so the result has at least one letter, which callers rely on when they take a
    // remainder by its size.
    std::string_view vowels(std::string_view fallback) const { return r.vowels.empty() ? fallback : std::string_view(r.vowels); }
    // Negative means not given. Zero is a real choice: envelope() then skips the rise and starts
    // at full level.
    double attack(double fallback) const { return r.attackMs >= 0 ? r.attackMs / 1000 : fallback; }
    // Indices past the list start over, so with three notes event 4 plays the second one. The
    // fallback counts only when the list is empty.
    int note(std::size_t i, int fallback = 0) const { return r.notes.empty() ? fallback : r.notes[i % r.notes.size()]; }
    // Start of event i of n spread over the sound, with a little jitter.
    double slot(int i, int n, double jitter = 0.08) { return len * (i + jitter * rng.range(-1, 1) * (i > 0)) / n; }
    // Calls `event(start, slotSeconds, i)` for each of n events spread over the sound.
    template <class Event>
    void spread(int n, double jitter, Event&& event)
    {
        // The slot length handed on is the even share, without the jitter, so a late event can run
        // into the next if it fills its slot. With a length of 2 s, 4 events and a jitter of 0.08,
        // event 1 starts between 0.46 and 0.54 s. Event 0 starts at exactly 0, which keeps starts
        // from going negative.
        for (int i = 0; i < n; ++i) event(slot(i, n, jitter), len / n, i);
    }
    void voice(VoiceSpec v) { addVoice(mix, rate, v, rng); }
    void noise(NoiseSpec n) { addNoise(mix, rate, n, rng); }
    // Takes no random numbers, unlike voice() and noise(), so a tone can be added or dropped
    // without changing the draws of what follows.
    void tone(ToneSpec t) { addTone(mix, rate, t); }
};

// Where a speaker's voice sits: its middle pitch and how far its formants are from an adult man's.
struct Voicing {
    // `formants` multiplies the vowel frequencies of vowelFormants(); 1 leaves them as they are.
    double f0, formants;
};

// `pitch` moves a speaker within its own range; a voice of nobody in particular takes the kind's pitch
// times `pitch`.
Voicing voicing(const Ctx& c, double kindF0)
{
    // A named speaker gets only a small power of the pitch, so it stays recognisable: a pitch of 2
    // lifts the man from 118 to about 156 Hz, still under the woman's 225, and his formants by
    // about 7%.
    const double p = c.p();
    switch (c.r.who) {
    case Speaker::Gnorp: return {440 * std::pow(p, 0.4), 1.38 * std::pow(p, 0.1)};
    case Speaker::Woman: return {225 * std::pow(p, 0.4), 1.12 * std::pow(p, 0.1)};
    case Speaker::Man: return {118 * std::pow(p, 0.4), 0.92 * std::pow(p, 0.1)};
    case Speaker::Child: return {320 * std::pow(p, 0.4), 1.25 * std::pow(p, 0.1)};
    case Speaker::Any: break;
    }
    // Here the pitch counts in full, while the formants follow at a quarter of the change: a pitch
    // of 2 doubles the fundamental and gives formants of 1.25.
    return {kindF0 * p, 1 + 0.25 * (p - 1)};
}

void laugh(Ctx& c)
{
    // A bout: a long one starts with a breath in; the syllables come a little slower and softer towards the
    // end and each has its own length, pitch and loudness; the pitch runs down over the bout and within each
    // syllable; every syllable is an aspirated "h" and a vowel.
    const int n = c.count(3 + c.rng.below(3));
    // The default number of syllables, 3 to 5, is drawn even when the recipe sets a count, so
    // setting one does not shift the later draws by itself.
    const std::string_view vowels = c.vowels("a");
    const Voicing who = voicing(c, 240);
    // Bouts of five or more syllables get the breath. It takes 12% of the length, 0.12 s of a 1 s
    // laugh, and stops growing at 0.22 s.
    const double inhale = n >= 5 ? std::min(0.22, c.len * 0.12) : 0;
    if (inhale > 0) {
        c.noise({.seconds = inhale, .fromHz = 1100 * who.formants, .toHz = 2000 * who.formants, .q = 0.9,
                 .attack = inhale * 0.7, .gain = 0.16});
    }
    std::vector<double> slots(static_cast<std::size_t>(n));
    double sum = 0;
    // First pass: random weights for the syllables, the later ones longer on average (the last of
    // five by a factor of 1.36). They are not seconds yet; the sum is needed before the first one
    // can be placed.
    for (int i = 0; i < n; ++i) sum += slots[static_cast<std::size_t>(i)] = (1 + 0.45 * i / n) * c.rng.range(0.72, 1.3);
    double at = inhale;
    for (int i = 0; i < n; ++i) {
        // Dividing by the sum makes the slots fill exactly what the breath left, whatever weights
        // were drawn.
        const double slot = slots[static_cast<std::size_t>(i)] / sum * (c.len - inhale);
        const double u = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
        // The power of ten is a fall of 7 dB over the bout, down to about 0.45 at the last
        // syllable. The first is held back to 0.8 so that the laugh builds before it fades.
        const double loud = (i == 0 ? 0.8 : 1.0) * std::pow(10, -7 * u / 20) * c.rng.range(0.7, 1.0);
        // In semitones around the speaker's pitch: +2 at the first syllable down to -3 at the
        // last, then the recipe's glide and a random offset.
        const double trend = 2 - 5 * u + c.r.glide * u + c.rng.range(-1.5, 1.5);
        const double breathy = 0.08 + 0.4 * (1 - c.r.tone);
        // The "h". It lasts 14 to 22% of the slot and the vowel enters at 12%, so the two overlap
        // and join without a gap.
        c.noise({.start = at, .seconds = slot * c.rng.range(0.14, 0.22), .fromHz = 1500 * who.formants,
                 .toHz = 1300 * who.formants, .q = 0.9, .attack = 0.008, .gain = 0.28 * loud});
        char vowel = vowels[static_cast<std::size_t>(i) % vowels.size()];
        // About one vowel in five is taken at random instead of in order, so a longer list does
        // not repeat as a strict pattern.
        if (c.rng.uniform() < 0.2) vowel = vowels[static_cast<std::size_t>(c.rng.below(static_cast<int>(vowels.size())))];
        // The view points at the local `vowel`, which is enough because addVoice() is done with it
        // when it returns. The vowel ends at 74% of the slot at the latest, and the rest is the
        // pause before the next "h".
        c.voice({.start = at + slot * 0.12, .seconds = slot * c.rng.range(0.42, 0.62), .vowels = std::string_view(&vowel, 1),
                 .f0From = who.f0 * semis(trend + 1.5), .f0To = who.f0 * semis(trend - 2.5), .vibratoDepth = 0.1,
                 .breath = breathy, .formantScale = who.formants * (0.93 + 0.14 * c.r.tone) * c.rng.range(0.96, 1.04),
                 .attack = 0.012, .release = 0.045, .gain = loud, .jitter = 0.3, .fadeTo = 0.55});
        // Moves on by the whole slot, pause included, so the last syllable's slot ends at the
        // length of the sound.
        at += slot;
    }
}

// Splits the length evenly among the exclamations. A single one fills all of it; several take 80%
// of their slot, leaving a gap between them.
void voice(Ctx& c)
{
    // An exclamation moves: it scoops up into its first vowel, arches (the more, the further it glides),
    // wanders a little and runs out of air towards its end.
    const int n = c.count(1);
    const Voicing who = voicing(c, 200);
    const double slot = c.len / n;
    for (int i = 0; i < n; ++i) {
        // The start is detuned by up to half a semitone but the end is exactly the glide. The arch
        // grows with the glide in either direction, so -10 gives 2 + 3 = 5 semitones. Breath falls
        // with the square of the tone: 0.5 gives 0.23, where 0 gives 0.68. A tone of 0.05 or less
        // counts as a whisper and gets no scoop.
        c.voice({.start = c.slot(i, n, 0.02), .seconds = slot * (n > 1 ? 0.8 : 1), .vowels = c.vowels("oa"),
                 .f0From = who.f0 * semis(c.rng.range(-0.5, 0.5)), .f0To = who.f0 * semis(c.r.glide),
                 .arch = 2 + std::abs(c.r.glide) * 0.3, .vibratoDepth = 0.3,
                 .breath = 0.08 + 0.6 * (1 - c.r.tone) * (1 - c.r.tone), .formantScale = c.r.who == Speaker::Any ? 1 + 0.2 * (c.p() - 1) : who.formants,
                 .attack = c.attack(0.05), .release = std::min(0.15, slot / 3), .scoop = c.r.tone > 0.05 ? 3.0 : 0.0,
                 .jitter = 0.25, .fadeTo = 0.5});
    }
}

void talk(Ctx& c)
{
    // Seven syllables a second unless the recipe says otherwise, so 2 s hold 14.
    const int n = c.count(static_cast<int>(c.len * 7));
    const std::string_view vowels = c.vowels("aeiou");
    const Voicing who = voicing(c, 190);
    const double base = who.f0;
    const double slot = c.len / n;
    for (int i = 0; i < n; ++i) {
        const double at = c.slot(i, n, 0.1);
        // Stands in for a consonant: four in ten are a 50 ms hiss around 4.5 to 5 kHz, the others
        // a 15 ms low burst.
        const bool hiss = c.rng.uniform() < 0.4;
        c.noise({.start = at, .seconds = hiss ? 0.05 : 0.015, .fromHz = hiss ? 4500.0 : 900.0, .toHz = hiss ? 5000.0 : 700.0,
                 .q = hiss ? 2.0 : 1.0, .attack = 0.003, .gain = hiss ? 0.25 : 0.5});
        // Each syllable is up to 3 semitones off the line. The line moves towards the glide step
        // by step and stays one step short of it at the last syllable.
        const double pitch = semis(c.rng.range(-3, 3) + c.r.glide * i / n);
        // The vowel starts 20 ms after its consonant and falls two semitones, from one above the
        // syllable's pitch to one below. Without a named speaker the formants move by a fifth of
        // the pitch change, a little less than voicing() would give.
        c.voice({.start = at + 0.02, .seconds = slot * 0.7, .vowels = vowels.substr(c.rng.below(static_cast<int>(vowels.size())), 1),
                 .f0From = base * pitch * semis(1), .f0To = base * pitch * semis(-1), .vibratoDepth = 0,
                 .breath = 0.1, .formantScale = c.r.who == Speaker::Any ? 1 + 0.2 * (c.p() - 1) : who.formants,
                 .attack = 0.02, .release = 0.04, .jitter = 0.3});
    }
}

void cry(Ctx& c)
{
    // A child cries above its speaking voice.
    const double f0 = c.r.who == Speaker::Any ? 440 * c.p() : 1.35 * voicing(c, 440).f0;
    // The child's 320 Hz becomes 432 Hz here. The pitch then falls to 0.68 of its start over each
    // sob, nearly seven semitones, before the glide is added.
    c.spread(c.count(2), 0.04, [&](double at, double slot, int) {
        // The sob takes 78% of its slot and the breath runs from 80 to 96%, so the two do not
        // overlap. The formant scale is the same for all speakers; who is crying shows in the
        // pitch alone.
        c.voice({.start = at, .seconds = slot * 0.78, .vowels = c.vowels("uaa"), .f0From = f0,
                 .f0To = f0 * 0.68 * semis(c.r.glide), .arch = 3, .vibratoDepth = 0.9, .vibratoRate = 7,
                 .breath = 0.35, .formantScale = 1.1, .attack = 0.04, .release = 0.1});
        c.noise({.start = at + slot * 0.8, .seconds = slot * 0.16, .fromHz = 1500, .toHz = 2500, .q = 1.2,
                 .attack = slot * 0.1, .gain = 0.2});   // the breath in between
    });
}

void animal(Ctx& c)
{
    // A tone of 1 gives a steady call. At 0 the loudness swings between full and 0.3 about eight
    // times a second, which makes it bleat.
    c.spread(c.count(1), 0.03, [&](double at, double slot, int) {
        c.voice({.start = at, .seconds = slot * 0.9, .vowels = c.vowels("iau"), .f0From = 500 * c.p(),
                 .f0To = 420 * c.p() * semis(c.r.glide), .arch = 5, .vibratoDepth = 0.4,
                 .tremolo = 0.7 * (1 - c.r.tone), .tremoloRate = 8.5, .breath = 0.12,
                 .formantScale = 1.35, .attack = c.attack(0.04), .release = 0.08});
    });
}

void bird(Ctx& c)
{
    // A song of `count` / 2 phrases: each a quick run of whistled notes that sweep down and trill, the run
    // falling a little in pitch and speeding up, the phrases apart by a breath.
    const int phrases = std::max(1, (c.count(3 + c.rng.below(3)) + 1) / 2);
    // The count is of phrases and breaths together, so it is halved upwards: 5 gives 3 phrases,
    // and the default of 3 to 5 gives 2 or 3.
    const double phraseLen = c.len / phrases;
    for (int k = 0; k < phrases; ++k) {
        // A phrase starts within the first 8% of its share and spans 60 to 80% of it, so at least
        // 12% stays silent before the next share.
        const double from = k * phraseLen + c.rng.range(0, 0.08) * phraseLen;
        const double span = phraseLen * c.rng.range(0.6, 0.8);
        const int notes = 4 + c.rng.below(5);
        const double top = 3200 * c.p() * semis(c.rng.range(-3, 3));
        double at = from;
        for (int i = 0; i < notes && at < from + span; ++i) {
            // A fraction of the same shrinking step that moves `at` below, so one note ends before
            // the next begins, even as the run speeds up.
            const double len = span / notes * c.rng.range(0.55, 0.85) * (1 - 0.3 * i / notes);
            const double hz = top * semis(-4.0 * i / notes + c.rng.range(-1, 1));
            // A fall of seven semitones unless the glide changes it. Odd notes get the deep 34 Hz
            // trill and even ones a slight one, so they alternate between trilled and nearly
            // plain.
            c.tone({.start = at, .seconds = len, .fromHz = hz * semis(3), .toHz = hz * semis(-4 + c.r.glide), .attack = 0.004,
                    .vibratoDepth = i % 2 ? 1.2 : 0.3, .vibratoRate = 34, .gain = c.rng.range(0.45, 0.7)});
            at += span / notes * (1 - 0.3 * i / notes);
        }
    }
}

void trumpet(Ctx& c)
{
    // An elephant's call: a blaring, rough voice of a large animal through a long trunk (strong nasal
    // formants), rising and breaking off.
    c.voice({.seconds = c.len * 0.95, .vowels = c.vowels("aoa"), .f0From = 330 * c.p(), .f0To = 330 * c.p() * semis(c.r.glide),
             .arch = 4, .vibratoDepth = 0.6, .vibratoRate = 9, .tremolo = 0.35, .tremoloRate = 31, .breath = 0.15,
             .formantScale = 1.05, .attack = c.attack(0.03), .release = 0.06, .gain = 1.2, .jitter = 0.5, .fadeTo = 0.7});
    // The air through the trunk. Its band rises by a fixed ratio whatever the glide, and it stops
    // shortly before the voice does.
    c.noise({.seconds = c.len * 0.9, .fromHz = 1400 * c.p(), .toHz = 1900 * c.p(), .q = 3, .attack = 0.03, .gain = 0.35});
}

void tv(Ctx& c)
{
    // A television in the room: voices and a tune as its small speaker gives them (300 Hz to 3 kHz), over
    // a little hiss.
    Mix inner{std::vector<float>(c.mix.data.size(), 0.f), false};
    // The speech is made by talk() from a copy of the recipe, with count and pitch cleared so that
    // it picks its own number of syllables at a normal pitch. Speaker, vowels, glide and notes
    // carry over.
    EffectRecipe talkRecipe = c.r;
    talkRecipe.count = 0;
    talkRecipe.pitch = 1;
    // Writes into the inner mix but shares the caller's random source. It refers to `talkRecipe`,
    // which must therefore live until talk() returns.
    Ctx speaker{inner, c.rate, c.len, c.rng, talkRecipe};
    talk(speaker);
    for (int i = 0; i < 4; ++i) {
        // Without notes in the recipe the tune climbs in whole tones, 0, 2, 4 and 6 semitones
        // above 660 Hz, ending near 933 Hz.
        addTone(inner, c.rate, {.start = i * c.len / 4, .seconds = c.len / 4 * 0.9, .fromHz = 660 * semis(c.note(static_cast<std::size_t>(i), 2 * i)),
                                .toHz = 660 * semis(c.note(static_cast<std::size_t>(i), 2 * i)), .attack = 0.01, .gain = 0.15});
    }
    Biquad low, high;
    // Both filters keep state from sample to sample, so the loop below must run each once per
    // sample, in order.
    low.lowpass(3000, 0.7, c.rate);
    high.highpass(300, 0.7, c.rate);
    for (std::size_t i = 0; i < inner.data.size(); ++i) {
        // Indexes the outer mix directly, which works because the inner one was made with the same
        // number of samples.
        c.mix.data[i] += high.run(low.run(inner.data[i])) + 0.03f * c.rng.noise();
    }
}

void monster(Ctx& c)
{
    // A low voice made rough by a 23 Hz tremolo and a wide 11 Hz vibrato, over a low-passed rumble
    // that keeps its pitch whatever the recipe asks.
    c.spread(c.count(1), 0.03, [&](double at, double slot, int) {
        c.voice({.start = at, .seconds = slot * 0.92, .vowels = c.vowels("oa"), .f0From = 75 * c.p(),
                 .f0To = 62 * c.p() * semis(c.r.glide), .arch = 4, .vibratoDepth = 1.5, .vibratoRate = 11,
                 .tremolo = 0.5, .tremoloRate = 23, .breath = 0.3, .formantScale = 0.8, .attack = c.attack(0.08),
                 .release = 0.15, .gain = 1.3});
        c.noise({.start = at, .seconds = slot * 0.9, .fromHz = 180, .toHz = 140, .q = 0.7, .attack = 0.1,
                 .gain = 0.6, .lowpass = true});
    });
}

void splash(Ctx& c)
{
    // The body of water: a loud band sweeping down. Under it comes a short low thump, then the
    // drops.
    c.noise({.seconds = c.len, .fromHz = 3200 * c.p(), .toHz = 500 * c.p(), .q = 0.7, .attack = 0.004,
             .decay = c.len * 0.3, .gain = 1.2});
    c.tone({.seconds = 0.2, .fromHz = 160 * c.p(), .toHz = 60, .decay = 0.05, .gain = 0.5});
    const int n = c.count(8);
    for (int i = 0; i < n; ++i) {   // bubbles and drops
        const double hz = c.rng.range(450, 1300) * c.p();
        // Drops start between 5 and 65% of the length, after the impact. Each rises to 1.8 times
        // its pitch, about ten semitones, as a closing bubble does.
        c.tone({.start = c.len * 0.05 + c.rng.uniform() * c.len * 0.6, .seconds = c.rng.range(0.025, 0.06),
                .fromHz = hz, .toHz = hz * 1.8, .decay = 0.02, .gain = 0.35});
    }
}

void whoosh(Ctx& c)
{
    const int n = c.count(1);
    const double slot = c.len / n;
    // The sign of the glide only chooses the direction. Its size widens the sweep: 12 or -12
    // raises the upper end by 6 semitones, from 2200 to about 3111 Hz.
    const double up = c.r.glide >= 0 ? 1 : -1;
    for (int i = 0; i < n; ++i) {
        const double lo = 350 * c.p(), hi = 2200 * c.p() * semis(std::abs(c.r.glide) / 2);
        // Swells for 45% of the slot by default and then dies away, as something passing by. The
        // tone narrows the band, from a q of 0.8 to 4.8, so that it begins to whistle.
        c.noise({.start = c.slot(i, n, 0), .seconds = slot * 0.95, .fromHz = up > 0 ? lo : hi, .toHz = up > 0 ? hi : lo,
                 .q = 0.8 + 4 * c.r.tone, .attack = c.attack(slot * 0.45), .decay = slot * 0.2, .gain = 1.4});
    }
}

void scratch(Ctx& c)
{
    const int n = c.count(5);
    for (int i = 0; i < n; ++i) {
        // Strokes alternate up and down in frequency, like a claw or a pen going back and forth.
        const bool down = i % 2 == 1;
        const double lo = 1800 * c.p(), hi = 4200 * c.p();
        // The cap keeps dense scratches apart: 20 in 1 s have slots of 50 ms and strokes of at
        // most 42.5 ms.
        c.noise({.start = c.slot(i, n, 0.15), .seconds = std::min(c.len / n * 0.85, c.rng.range(0.05, 0.1)),
                 .fromHz = down ? hi : lo, .toHz = down ? lo : hi, .q = 3, .attack = 0.006, .decay = 0.035,
                 .gain = c.rng.range(0.7, 1.1)});
    }
}

// The knock of what is struck: its body ringing between 250 Hz and 1 kHz, where a small speaker still plays
// and a thud is heard as one, not only felt.
void knockAt(Ctx& c, double at, double hz, double gain)
{
    // The band lies above the ringing tone and falls with it: for 280 Hz it runs from 672 to 448
    // Hz.
    c.noise({.start = at, .seconds = 0.15, .fromHz = 2.4 * hz, .toHz = 1.6 * hz, .q = 2.2, .attack = 0.001, .decay = 0.035,
             .gain = 1.6 * gain});
    c.tone({.start = at, .seconds = 0.2, .fromHz = hz, .toHz = 0.8 * hz, .attack = 0.001, .decay = 0.045, .gain = 0.7 * gain});
}

// The blow shared by fall(), hit() and crash(): a deep tone dropping from 170 to 45 Hz, a short
// burst of noise, and the knock that carries it on small speakers. Its lengths are fixed and do
// not follow the sound's, so what reaches past the buffer is dropped by Mix.
void hitAt(Ctx& c, double at, double gain)
{
    c.tone({.start = at, .seconds = 0.35, .fromHz = 170 * c.p(), .toHz = 45 * c.p(), .decay = 0.09, .gain = 0.5 * gain});
    c.noise({.start = at, .seconds = 0.12, .fromHz = 1300 * c.p(), .toHz = 600 * c.p(), .q = 0.8, .decay = 0.025,
             .gain = gain * 0.9});
    knockAt(c, at, 280 * c.p(), gain);
}

void fall(Ctx& c)
{
    // The whistle takes 72% of the length and the impact follows 10 ms later, so the glide and the
    // length shape the drop but not the blow.
    const double whistle = c.len * 0.72;
    // Falls 22 semitones by default, from 1500 to about 421 Hz. The glide is added to that, so a
    // positive one makes the fall shallower.
    c.tone({.seconds = whistle, .fromHz = 1500 * c.p(), .toHz = 1500 * c.p() * semis(-22 + c.r.glide),
            .attack = 0.04, .vibratoDepth = 0.3, .vibratoRate = 9, .gain = 0.5});
    hitAt(c, whistle + 0.01, 1.2);
}

void pop(Ctx& c)
{
    const int n = c.count(1);
    for (int i = 0; i < n; ++i) {
        const double at = c.slot(i, n, 0.1);
        // The quick upward sweep is what makes it a pop. The glide moves its end and not its
        // start.
        c.tone({.start = at, .seconds = 0.08, .fromHz = 280 * c.p(), .toHz = 900 * c.p() * semis(c.r.glide),
                .attack = 0.002, .decay = 0.03});
        // A 6 ms tick at the same moment gives the sweep a sharp edge.
        c.noise({.start = at, .seconds = 0.006, .fromHz = 5000, .toHz = 5000, .q = 1, .attack = 0.0005, .gain = 0.4});
    }
}

void click(Ctx& c)
{
    const int n = c.count(1);
    for (int i = 0; i < n; ++i) {
        // Clicks are at most 80 ms apart, so a longer sound does not pull them apart: three in 1 s
        // come at 0, 0.08 and 0.16 s.
        const double at = i * std::min(0.08, c.len / n);
        c.noise({.start = at, .seconds = 0.02, .fromHz = 3500 * c.p(), .toHz = 3000 * c.p(), .q = 2, .attack = 0.0005,
                 .decay = 0.005, .gain = 2});
        c.tone({.start = at, .seconds = 0.05, .fromHz = 1700 * c.p(), .toHz = 1500 * c.p(), .attack = 0.0005,
                .decay = 0.012, .gain = 0.5});
        // The body of the switch or key: a short knock under the tick.
        c.tone({.start = at, .seconds = 0.06, .fromHz = 420 * c.p(), .toHz = 300 * c.p(), .attack = 0.001,
                .decay = 0.015, .gain = 0.6});
    }
}

void bite(Ctx& c)
{
    const int n = c.count(2);
    for (int i = 0; i < n; ++i) {
        // Each bite is a dull burst, a low thump and ten 4 ms grains scattered over the first 0.12
        // s.
        const double at = c.slot(i, n, 0.08);
        c.noise({.start = at, .seconds = 0.14, .fromHz = 2600 * c.p(), .toHz = 1200 * c.p(), .q = 0.6, .decay = 0.045,
                 .lowpass = true});
        c.tone({.start = at, .seconds = 0.1, .fromHz = 140 * c.p(), .toHz = 90, .decay = 0.03, .gain = 0.5});
        for (int k = 0; k < 10; ++k) {   // the crunch
            c.noise({.start = at + c.rng.range(0, 0.12), .seconds = 0.004, .fromHz = 3000, .toHz = 3000, .q = 1.5,
                     .attack = 0.0003, .gain = 0.8});
        }
    }
}

void step(Ctx& c)
{
    const int n = c.count(4);
    for (int i = 0; i < n; ++i) {
        const double at = c.slot(i, n, 0.06);
        // Every second step is softer, so that left and right foot differ.
        const double g = i % 2 ? 0.8 : 1;
        c.tone({.start = at, .seconds = 0.14, .fromHz = 120 * c.p(), .toHz = 70 * c.p(), .decay = 0.04, .gain = 0.5 * g});
        c.noise({.start = at, .seconds = 0.06, .fromHz = 900 * c.p(), .toHz = 500 * c.p(), .q = 0.8, .decay = 0.02,
                 .gain = 0.5 * g, .lowpass = true});
        // The knock moves by up to 8% from step to step, so a walk does not sound like one sample
        // repeated.
        knockAt(c, at, 240 * c.p() * c.rng.range(0.92, 1.08), 0.7 * g);
    }
}

void hit(Ctx& c)
{
    const int n = c.count(1);
    for (int i = 0; i < n; ++i) {
        const double at = c.slot(i, n, 0.05);
        hitAt(c, at, 1);
        // addBell() leaves out partials at or above 0.45 of the rate: at 22050 Hz the limit is
        // about 9922 Hz, so the highest of the four, 13395 Hz at normal pitch, is not played.
        if (c.r.tone > 0.7) addBell(c.mix, c.rate, at, 1500 * c.p(), 0.35, 0.35);   // metal struck
    }
}

void crash(Ctx& c)
{
    c.noise({.seconds = c.len, .fromHz = 3000 * c.p(), .toHz = 1500 * c.p(), .q = 0.5, .decay = c.len * 0.3});
    hitAt(c, 0, 0.8);
    const int n = c.count(7);
    for (int i = 0; i < n; ++i) {   // pieces landing
        // Pieces land between 2 and 75% of the length in no order, leaving the last quarter for
        // them to ring out.
        const double at = c.rng.range(0.02, 0.75) * c.len;
        // The tone sets the material: 0 halves the pitch of the pieces, 1 raises it by half.
        addBell(c.mix, c.rate, at, c.rng.range(900, 2600) * c.p() * (0.5 + c.r.tone), 0.25, 0.35);
    }
}

// Start and length are in seconds, and the start must not be negative because it is turned into an
// unsigned sample index. `speed` scales the pulse rate and its limits; the two resonances stay
// where they are.
void creakAt(Ctx& c, double start, double seconds, double speed)
{
    // A hinge: irregular pulses (stick and slip) ringing two resonances.
    const auto at = static_cast<std::size_t>(start * c.rate);
    const auto n = static_cast<std::size_t>(seconds * c.rate);
    Biquad a, b;
    a.bandpass(750 * c.p(), 6, c.rate);
    b.bandpass(1700 * c.p(), 8, c.rate);
    double phase = 0, hz = 50 * speed;
    for (std::size_t i = 0; i < n; ++i) {
        // The pulse rate wanders by a random step every 64 samples. The clamp holds it between 25
        // and 140 pulses a second times `speed`, since the steps add up and could otherwise carry
        // it anywhere.
        if (i % 64 == 0) hz = std::clamp(hz * semis(c.rng.range(-1.2, 1.25)), 25.0 * speed, 140.0 * speed);
        phase += hz / c.rate;
        float x = 0;
        // One sample of 1 for each cycle and zeros in between. What is heard is the filters
        // ringing after each pulse.
        if (phase >= 1) {
            phase -= 1;
            x = 1;
        }
        const double t = static_cast<double>(i) / n;
        // Fades in over the first twelfth and out over the last eighth, with three swells in
        // between.
        const double g = std::min(1.0, t * 12) * std::min(1.0, (1 - t) * 8) * (0.6 + 0.4 * std::sin(kTwoPi * 3 * t));
        // Both filters must run on the silent samples too, or they would not ring between the
        // pulses.
        c.mix.add(at + i, static_cast<float>((a.run(x) + 0.7 * b.run(x)) * 4 * g));
    }
}

void creak(Ctx& c)
{
    const int n = c.count(1);
    // The glide does not bend the pitch here but sets how fast the hinge moves: 12 doubles the
    // pulse rate.
    for (int i = 0; i < n; ++i) creakAt(c, c.slot(i, n, 0), c.len / n * 0.9, 1 + c.r.glide / 12);
}

void door(Ctx& c)
{
    // Only the sign of the glide is used: negative closes the door, zero or positive opens it.
    const bool closing = c.r.glide < 0;
    if (!closing) creakAt(c, 0.06, c.len * 0.6, 1);
    // An opening door knocks first and then creaks; a closing one creaks and then bangs. In 1 s
    // the closing creak ends at 0.42 s and the bang comes at 0.45 s.
    const double bang = closing ? c.len * 0.45 : c.len * 0.02;
    c.noise({.start = bang, .seconds = 0.02, .fromHz = 2500, .toHz = 2500, .q = 1.5, .attack = 0.0005, .decay = 0.005});
    c.tone({.start = bang, .seconds = 0.3, .fromHz = 95 * c.p(), .toHz = 60 * c.p(), .decay = 0.08, .gain = 0.55});
    c.noise({.start = bang, .seconds = 0.25, .fromHz = 400 * c.p(), .toHz = 200, .q = 0.7, .decay = 0.06, .lowpass = true});
    knockAt(c, bang, 210 * c.p(), 1.0);
    if (closing) creakAt(c, 0, c.len * 0.42, 1.3);
}

void fart(Ctx& c)
{
    const int n = c.count(1);
    const double slot = c.len / n;
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(c.slot(i, n, 0.05) * c.rate);
        const auto len = static_cast<std::size_t>(slot * 0.85 * c.rate);
        Biquad lp;
        lp.lowpass(700 * c.p(), 2, c.rate);
        double phase = 0, wobble = 0;
        for (std::size_t k = 0; k < len; ++k) {
            const double u = static_cast<double>(k) / len;
            // A random walk in semitones, moved every 32 samples and held within 3 either way so
            // the pitch stays near its centre.
            if (k % 32 == 0) wobble = std::clamp(wobble + c.rng.range(-0.5, 0.5), -3.0, 3.0);
            // On top of the wander come the glide over the event and a fast flutter of 4
            // semitones.
            phase += 85 * c.p() * semis(wobble + c.r.glide * u + 4 * std::sin(kTwoPi * 13 * u * slot)) / c.rate;
            phase -= std::floor(phase);
            // High for 30% of the cycle and low for the rest. The levels 1 and -0.4 nearly cancel
            // over a cycle (0.30 against 0.28), so hardly any constant offset goes into the mix.
            const double x = (phase < 0.3 ? 1.0 : -0.4) + 0.3 * c.rng.noise();
            // Opens within the first 4% and closes over the last sixth, with a flutter in loudness
            // in between.
            const double g = std::min(1.0, u * 25) * std::min(1.0, (1 - u) * 6) * (0.75 + 0.25 * std::sin(kTwoPi * 17 * u * slot));
            c.mix.add(at + k, static_cast<float>(lp.run(static_cast<float>(x)) * g));
        }
    }
}

void rain(Ctx& c)
{
    c.noise({.seconds = c.len, .fromHz = 2500 * c.p(), .toHz = 2500 * c.p(), .q = 0.5, .attack = c.attack(0.1),
             .gain = 0.35, .lowpass = true});
    // Forty drops a second over the steady bed of noise, so 2 s get 80.
    const int n = c.count(static_cast<int>(c.len * 40));
    for (int i = 0; i < n; ++i) {
        const double hz = c.rng.range(1400, 4200) * c.p();
        c.tone({.start = c.rng.uniform() * c.len * 0.97, .seconds = 0.02, .fromHz = hz, .toHz = hz * 1.3,
                .attack = 0.0005, .decay = 0.006, .gain = c.rng.range(0.2, 0.5)});
    }
}

// How fast a machine runs at u in [0, 1] of its sound: it spins up over its attack and moves by `glide`.
double machineSpeed(const Ctx& c, double u, double attack)
{
    // Starts at a quarter of full speed and is at full speed when the attack is over: with 0.12 s
    // it stands at 0.625 after 0.06 s. The floor of 0.01 s keeps an attack of zero from dividing
    // by zero.
    const double t = u * c.len;
    return std::min(1.0, 0.25 + 0.75 * t / std::max(0.01, attack)) * semis(c.r.glide * u);
}

void motor(Ctx& c)
{
    // An engine: four cylinders firing in turn, each stroke a little different in strength and timing,
    // through the exhaust's low resonance and the body's middle one (what a small speaker still plays).
    const auto n = static_cast<std::size_t>(c.len * c.rate);
    Biquad exhaust, body, valves;
    // The tone opens the exhaust: its cutoff goes from 252 Hz at 0 to 672 Hz at 1, at normal
    // pitch.
    exhaust.lowpass(420 * c.p() * (0.6 + c.r.tone), 1.4, c.rate);
    body.bandpass(1100 * c.p(), 1.5, c.rate);
    valves.bandpass(2800, 1.2, c.rate);
    double phase = 0, strength = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        phase += 38 * c.p() * machineSpeed(c, u, c.attack(0.12)) * c.rng.range(0.97, 1.03) / c.rate;
        if (phase >= 1) {
            phase -= 1;
            // Drawn once a stroke, at the wrap, so the strength is constant within a stroke and
            // changes where the next one starts.
            strength = c.rng.range(0.6, 1.15);
        }
        // Jumps up at the start of the stroke and has died to about a ten-thousandth by its end,
        // so the strokes stay separate.
        const double fire = strength * std::exp(-phase * 9);
        const auto in = static_cast<float>(fire + 0.12 * c.rng.noise());
        // The valve train's clatter, ticking with the strokes.
        const auto clatter = static_cast<float>(c.rng.noise() * (0.3 + fire));
        // Ramps of 30 ms in and 50 ms out, in seconds and not shares of the length, so the ends do
        // not click.
        const double g = std::min(1.0, u * c.len / 0.03) * std::min(1.0, (1 - u) * c.len / 0.05);
        c.mix.add(i, static_cast<float>((1.3 * exhaust.run(in) + 0.5 * body.run(in) + 0.35 * valves.run(clatter)) * g));
    }
}

void fan(Ctx& c)
{
    // Air: a broad rush of noise pulsing with the blades going past, over the faint hum of its motor.
    const auto n = static_cast<std::size_t>(c.len * c.rate);
    Biquad air, whistle;
    air.lowpass(1800 + 3000 * c.r.tone, 0.7, c.rate);
    // The resonance follows only the square root of the pitch: four times the pitch gives twice
    // the frequency.
    whistle.bandpass(650 * std::sqrt(c.p()), 2, c.rate);
    double blades = 0, hum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double speed = machineSpeed(c, u, c.attack(0.35));
        blades += 9 * c.p() * speed / c.rate;
        hum += 50 * c.p() * speed / c.rate;
        // The two phases are wrapped separately because blades and hum run at rates of their own.
        blades -= std::floor(blades);
        hum -= std::floor(hum);
        const float noise = c.rng.noise();
        const double pulse = 1 + 0.35 * std::sin(kTwoPi * blades);
        // The rush is also scaled by the speed, so it gets louder as the fan spins up. That is why
        // the gain below has a fade out and none in.
        const double x = (air.run(noise) + 0.5 * whistle.run(noise)) * pulse * speed + 0.06 * std::sin(kTwoPi * hum);
        const double g = std::min(1.0, (1 - u) * c.len / 0.08);
        c.mix.add(i, static_cast<float>(x * g * 1.2));
    }
}

// A small universal motor's whine: a bright buzz at `hz` whose pitch follows `speed(u)`, with `grit` of
// noise riding on it.
template <class Speed>
void whine(Ctx& c, double hz, double grit, double wobble, Speed&& speed)
{
    const auto n = static_cast<std::size_t>(c.len * c.rate);
    Biquad bright;
    // This resonance stays put while the buzz moves through it, as a housing does. The tone places
    // it between 1540 and 2860 Hz.
    bright.bandpass(2200 * (0.7 + 0.6 * c.r.tone), 1.2, c.rate);
    double phase = 0, load = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        // A slow random walk in semitones, never more than `wobble` from the pitch. blender()
        // passes 1.5 and drill() a steadier 0.3.
        if (i % 256 == 0) load = std::clamp(load + c.rng.range(-0.35, 0.35) * wobble, -wobble, wobble);
        const double dt = std::min(0.45, hz * speed(u) * semis(load) / c.rate);
        phase += dt;
        phase -= std::floor(phase);
        const double saw = 2 * phase - 1;
        // The noise swells and ebbs eleven times a second. `u * c.len` is the time in seconds, so
        // that rate does not depend on the length.
        const auto x = static_cast<float>(0.55 * saw + grit * c.rng.noise() * (0.6 + 0.4 * std::sin(kTwoPi * 11 * u * c.len)));
        const double g = std::min(1.0, u * c.len / 0.02) * std::min(1.0, (1 - u) * c.len / 0.06);
        c.mix.add(i, static_cast<float>((0.35 * x + bright.run(x)) * g));
    }
}

void blender(Ctx& c)
{
    // A whine that bogs down as the blades hit what is in the jar: a few times a second the pitch sags by a
    // few semitones and recovers, it wobbles in between, the grinding is loud.
    whine(c, 160 * c.p(), 0.5, 1.5, [&](double u) {
        // Narrow sags 3.5 times a second. The maximum drops the negative half of the sine; without
        // it the even power would turn that half into sags as well, seven a second.
        const double hit = std::pow(std::max(0.0, std::sin(kTwoPi * 3.5 * u * c.len)), 4);
        // At the deepest point of a sag the motor runs at about 0.84 of its speed.
        return machineSpeed(c, u, c.attack(0.2)) * semis(-3 * hit);
    });
}

void drill(Ctx& c)
{
    // A screwdriver: a thin high whine through its gearbox, and the clutch ratcheting as the screw bites.
    whine(c, 150 * c.p(), 0.15, 0.3, [&](double u) { return machineSpeed(c, u, c.attack(0.1)); });
    constexpr double kRatchet = 22;   // clutch clicks a second
    // All clicks are counted and their offsets drawn, though the early ones are not played.
    const int clicks = static_cast<int>(c.len * kRatchet);
    for (int k = 0; k < clicks; ++k) {
        const double at = (k + c.rng.range(0.0, 0.3)) / kRatchet;
        // The screw bites after the first 30% of the sound; until then only the motor is heard.
        if (at > c.len * 0.3) {
            c.noise({.start = at, .seconds = 0.012, .fromHz = 2600, .toHz = 2200, .q = 2, .attack = 0.0005, .decay = 0.003,
                     .gain = 2.5});
        }
    }
}

void lift(Ctx& c)
{
    // A lift: the low, steady hum of its motor (a fundamental and two soft harmonics, nothing that flutters)
    // and the thin whine of the cable running over its pulley, both easing in as the car starts and out as it
    // stops; `glide` moves the whine (and a third as far the hum) as the car speeds up or slows.
    const auto n = static_cast<std::size_t>(c.len * c.rate);
    // At most 30% of the length, so that the rise and the fall do not overlap however short the
    // ride is.
    const double ease = std::min(c.attack(0.12), c.len * 0.3);
    Biquad whir;
    whir.bandpass(1500 * c.p(), 6, c.rate);
    double hum = 0, whine = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double t = u * c.len;
        const double in = std::min(1.0, t / ease), out = std::min(1.0, (c.len - t) / ease);
        // Both ramps are smoothed as 3x² - 2x³, which starts and ends level, so the hum enters and
        // leaves without a kink. Halfway up a ramp the gain is still 0.5.
        const double g = in * in * (3 - 2 * in) * out * out * (3 - 2 * out);
        // The motor comes up to speed as the car starts: the hum rises a tone into its steady pitch.
        hum += 62 * c.p() * semis(c.r.glide * u / 3 - 2 * (1 - in)) / c.rate;
        // Carries a waver of 0.15 semitones three times a second, kept off the motor's hum.
        whine += 1500 * c.p() * semis(c.r.glide * u + 0.15 * std::sin(kTwoPi * 3 * t)) / c.rate;
        hum -= std::floor(hum);
        whine -= std::floor(whine);
        // The harmonics reuse the wrapped phase of the hum. This works because 2 and 3 are whole
        // numbers: when the phase jumps from 1 to 0 their sines are at the same point.
        const double motor = std::sin(kTwoPi * hum) + 0.45 * std::sin(2 * kTwoPi * hum) + 0.2 * std::sin(3 * kTwoPi * hum);
        const double cable = (0.5 + c.r.tone) * (0.07 * std::sin(kTwoPi * whine) + 0.5 * whir.run(c.rng.noise()));
        c.mix.add(i, static_cast<float>((0.6 * motor + cable) * g));
    }
}

void buzz(Ctx& c)
{
    c.tone({.seconds = c.len, .fromHz = 100 * c.p(), .toHz = 100 * c.p() * semis(c.r.glide), .shape = 3,
            .attack = c.attack(0.01), .gain = 0.6});
    // Three times the pitch of the tone above with the same glide, so the two stay in that ratio
    // and are heard as one buzz.
    c.tone({.seconds = c.len, .fromHz = 300 * c.p(), .toHz = 300 * c.p() * semis(c.r.glide), .shape = 2,
            .attack = c.attack(0.01), .gain = 0.2});
    const int n = c.count(static_cast<int>(c.len * 25));
    for (int i = 0; i < n; ++i) {   // crackle
        c.noise({.start = c.rng.uniform() * c.len * 0.95, .seconds = 0.006, .fromHz = 4000 * (0.5 + c.r.tone),
                 .toHz = 4000, .q = 1, .attack = 0.0005, .gain = c.rng.range(0.3, 1.2)});
    }
}

void beep(Ctx& c)
{
    const int n = c.count(2);
    const double slot = c.len / n;
    for (int i = 0; i < n; ++i) {
        const double hz = 1000 * c.p() * semis(c.note(static_cast<std::size_t>(i)));
        // The gaps are kept even, without jitter. A beep is at most 0.16 s and at most 60% of its
        // slot, so there is silence after it at any count.
        c.tone({.start = i * slot, .seconds = std::min(0.16, slot * 0.6), .fromHz = hz, .toHz = hz * semis(c.r.glide),
                .shape = c.r.tone > 0.5 ? 2 : 0, .attack = 0.003, .gain = 0.7});
    }
}

void magic(Ctx& c)
{
    // A shimmer behind the bells, scaled by the tone: at 0 it is silent.
    c.noise({.seconds = c.len, .fromHz = 5000 * c.p(), .toHz = 7000 * c.p(), .q = 4, .attack = c.len * 0.4,
             .decay = c.len * 0.3, .gain = 0.6 * c.r.tone});
    const int n = c.count(static_cast<int>(c.len * 18));
    for (int i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        // The bells climb towards an octave above the start, plus the glide, each scattered by up
        // to 4 semitones.
        const double hz = 1300 * c.p() * semis(c.r.glide * u + 12 * u + c.rng.range(-4, 4));
        addBell(c.mix, c.rate, u * c.len * 0.85, hz, 0.3, 0.4, {1, 2.01, 3.03});
    }
}

void jingle(Ctx& c)
{
    static const std::vector<int> kFanfare = {0, 4, 7, 12};
    const std::vector<int>& notes = c.r.notes.empty() ? kFanfare : c.r.notes;
    // The extra 1.5 slots make room for the long last note. Four notes in 1.1 s get slots of 0.2
    // s; the last starts at 0.6 s and lasts 0.46 s, so it ends just inside the sound.
    const double slot = c.len / (notes.size() + 1.5);
    const bool soft = c.r.tone < 0.35;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hz = 523 * c.p() * semis(notes[i]);
        const bool last = i + 1 == notes.size();
        const double len = last ? slot * 2.3 : slot * 1.1;
        if (soft) {
            c.tone({.start = i * slot, .seconds = len * 0.9, .fromHz = hz, .toHz = hz, .attack = 0.03,
                    .vibratoDepth = last ? 0.2 : 0, .vibratoRate = 5});
        } else {
            // A marimba note with a quiet bell an octave above it. The soft variant uses one plain
            // tone instead.
            addInstrumentNote(c.mix, c.rate, Instrument::Marimba, i * slot, hz, len, 0.8, c.rng);
            addInstrumentNote(c.mix, c.rate, Instrument::Bell, i * slot, hz * 2, len, 0.25, c.rng);
        }
    }
}

void bell(Ctx& c)
{
    // The number of strokes comes from the notes; the recipe's count is not looked at.
    const std::size_t n = c.r.notes.empty() ? 1 : c.r.notes.size();
    const double slot = c.len / n;
    for (std::size_t i = 0; i < n; ++i) {
        // Each stroke rings on to the end of the sound, over the later ones, and for at least 0.2
        // s.
        addBell(c.mix, c.rate, i * slot, 880 * c.p() * semis(c.note(i)), std::max(0.2, c.len - i * slot), 0.8);
    }
}

void boing(Ctx& c)
{
    const int n = c.count(1);
    const double slot = c.len / n;
    for (int i = 0; i < n; ++i) {
        // The spring is the deep vibrato, 2.5 semitones at 15 Hz, on a triangle wave rising to
        // three times its pitch.
        c.tone({.start = c.slot(i, n, 0), .seconds = slot * 0.95, .fromHz = 140 * c.p(), .toHz = 420 * c.p() * semis(c.r.glide),
                .shape = 1, .attack = 0.004, .decay = slot * 0.35, .vibratoDepth = 2.5, .vibratoRate = 15});
    }
}

void zap(Ctx& c)
{
    const int n = c.count(1);
    const double slot = c.len / n;
    for (int i = 0; i < n; ++i) {
        // Falls about 43 semitones, more than three octaves, within the slot. The fast vibrato
        // roughens the fall.
        c.tone({.start = c.slot(i, n, 0), .seconds = slot * 0.9, .fromHz = 2200 * c.p(), .toHz = 180 * c.p() * semis(c.r.glide),
                .shape = 2, .attack = 0.003, .decay = slot * 0.4, .vibratoDepth = 1, .vibratoRate = 45, .gain = 0.6});
    }
}

void drum(Ctx& c)
{
    const int n = c.count(1);
    for (int i = 0; i < n; ++i) {
        const double at = c.slot(i, n, 0.03);
        c.tone({.start = at, .seconds = 0.3, .fromHz = 190 * c.p(), .toHz = 95 * c.p(), .decay = 0.09});
        c.noise({.start = at, .seconds = 0.05, .fromHz = 900, .toHz = 700, .q = 1, .decay = 0.02, .gain = 0.6});
        // A brighter tone adds the rattle of a snare: a high hiss that outlasts the stick's 50 ms
        // burst.
        if (c.r.tone > 0.6) {
            c.noise({.start = at, .seconds = 0.3, .fromHz = 7000, .toHz = 6500, .q = 2, .decay = 0.1, .gain = 0.9});
        }
    }
}

void note(Ctx& c)
{
    // With neither count nor notes this is 1, and note() answers 0, so a single 220 Hz note is
    // played at normal pitch. A count above the number of notes repeats the list.
    const int n = c.count(static_cast<int>(c.r.notes.size()));
    const double slot = c.len / n;
    // Tones from 0.3 to 0.6 give the piano, higher ones the marimba, lower ones the organ.
    const auto inst = c.r.tone > 0.6 ? Instrument::Marimba : c.r.tone < 0.3 ? Instrument::Organ : Instrument::Piano;
    for (int i = 0; i < n; ++i) {
        addInstrumentNote(c.mix, c.rate, inst, i * slot, 220 * c.p() * semis(c.note(static_cast<std::size_t>(i))),
                          slot * 0.9, 1, c.rng);
    }
}

void crowd(Ctx& c)
{
    const int voices = c.count(6);
    for (int v = 0; v < voices; ++v) {
        // One base pitch a speaker, kept for all of its syllables, so the voices stay apart in the
        // murmur.
        const double base = c.rng.range(110, 260) * c.p();
        // The step is drawn separately from a syllable's length, so a speaker can pause or run
        // into its own next syllable. Stopping 0.1 s before the end leaves the last one room to be
        // more than a click.
        for (double at = c.rng.range(0, 0.2); at < c.len - 0.1; at += c.rng.range(0.12, 0.3)) {
            const double len = std::min(c.rng.range(0.1, 0.25), c.len - at);
            c.voice({.start = at, .seconds = len, .vowels = std::string_view("aeiou").substr(c.rng.below(5), 1),
                     .f0From = base * semis(c.rng.range(-2, 2)), .f0To = base * semis(c.rng.range(-3, 1)),
                     .vibratoDepth = 0, .breath = 0.2, .attack = 0.03, .release = 0.05, .gain = 0.35});
        }
    }
    if (c.r.tone > 0.5) {   // applause
        // The denser, the higher the tone: at 1 there are 35 claps a second, 70 in 2 s.
        const int claps = static_cast<int>(c.len * 35 * c.r.tone);
        for (int i = 0; i < claps; ++i) {
            c.noise({.start = c.rng.uniform() * (c.len - 0.03), .seconds = 0.02, .fromHz = c.rng.range(900, 1800),
                     .toHz = 1200, .q = 1.2, .attack = 0.001, .decay = 0.006, .gain = 0.9});
        }
    }
}

void drone(Ctx& c)
{
    const double base = 110 * c.p();
    // Semitones above the base: 110, about 156 and about 233 Hz at normal pitch, a deliberately
    // uneasy chord. Each has its own vibrato rate, 0.7, 1.0 and 1.35 Hz, so they drift against one
    // another.
    for (double s : {0.0, 6.0, 13.0}) {
        c.tone({.seconds = c.len, .fromHz = base * semis(s), .toHz = base * semis(s + c.r.glide), .shape = 3,
                .attack = c.attack(0.3), .vibratoDepth = 0.15, .vibratoRate = 0.7 + s / 20, .gain = 0.35});
    }
    // The rumble fades as the tone rises and is silent at 1.
    c.noise({.seconds = c.len, .fromHz = 300 * c.p(), .toHz = 300 * c.p(), .q = 0.8, .attack = c.attack(0.3),
             .gain = 0.3 * (1 - c.r.tone), .lowpass = true});
}

void plainTone(Ctx& c)
{
    // A triangle wave that has decayed to about 5% when the sound ends.
    c.tone({.seconds = c.len, .fromHz = 440 * c.p(), .toHz = 440 * c.p() * semis(c.r.glide), .shape = 1,
            .attack = c.attack(0.01), .decay = c.len / 3});
}

} // namespace

// Replaces the contents of `out` with the sum of what it held and the effect; its size sets the
// duration and does not change. The same recipe, seed, rate, size and `looping` give the same
// draws.
void renderEffect(std::vector<float>& out, const EffectRecipe& r, std::uint64_t seed, double rate, bool looping)
{
    // The buffer is moved in and back out at the end, so no second one is allocated. In between
    // `out` must not be used. Wrapping is off: what rings past the end is dropped, for loops too.
    Mix mix{std::move(out), false};
    Random rng(seed);
    const double seconds = mix.data.size() / rate;
    // A loop uses the whole buffer, so no silence is left at the seam. Otherwise `fill` sets the
    // share to play in: 0.8 of a 2 s buffer places the events within 1.6 s and leaves the rest for
    // ringing.
    Ctx c{mix, rate, looping ? seconds : seconds * r.fill, rng, r};
    using G = void (*)(Ctx&);
    // Indexed by the value of EffectType, so the order here must be that of the enumerators. A new
    // kind needs its function at the matching place.
    static constexpr G kinds[] = {laugh, voice, talk,   cry,   animal, bird, monster, splash, whoosh, scratch,
                                  fall,  pop,   click,  bite,  step,   hit,  crash,   door,   creak,  fart,
                                  rain,  motor, buzz,   beep,  magic,  jingle, bell,  boing,  zap,    drum,
                                  note,  crowd, drone,  plainTone, fan, blender, drill, lift, trumpet, tv};
    // Catches a missing or extra entry as long as Tv is the last enumerator. Two entries in the
    // wrong order still compile.
    static_assert(std::size(kinds) == static_cast<std::size_t>(EffectType::Tv) + 1);
    kinds[static_cast<std::size_t>(r.type)](c);
    out = std::move(mix.data);
}

} // namespace platform::audio::detail
