// Scores: the instruments and the playing of note data, looped or once.
#include "platform/SoundRecipe.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/Synth.h"

#include <algorithm>

namespace platform::audio {
namespace {

// The pitch comes from the length of the line, a whole number of samples: 440 Hz at 48000 Hz gives
// 109. The note rings 0.25 s past its written length.
void pluck(Mix& mix, double rate, double start, double hz, double seconds, double gain, Random& rng)
{
    // A plucked string: a burst of noise circulating in a delay line that softens it a little every turn.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(rate / hz));
    std::vector<float> line(period);
    float prev = 0;
    for (auto& v : line) {
        v = 0.5f * (rng.noise() + prev);   // a darker burst rings rounder
        prev = v;
    }
    const auto at = static_cast<std::size_t>(start * rate);
    const auto n = static_cast<std::size_t>((seconds + 0.25) * rate);
    const auto fade = static_cast<std::size_t>(0.02 * rate);
    for (std::size_t i = 0, k = 0; i < n; ++i) {
        const std::size_t next = (k + 1) % period;
        const float out = line[k];
        // Averaging neighbours takes the high partials away first, and 0.497 in place of 0.5 costs
        // even the lowest ones 0.6% a turn. At 440 turns a second about 7% is left after one
        // second, at 110 about half, so low strings ring longer.
        line[k] = 0.497f * (line[k] + line[next]);
        k = next;
        // The last 0.02 s falls in a straight line, so the string does not end in a click.
        const double g = i + fade > n ? static_cast<double>(n - i) / fade : 1.0;
        mix.add(at + i, static_cast<float>(out * gain * g * 1.6));
    }
}

// Each hit is built from tones and filtered noise at fixed pitches; only its start and gain come
// from the score. A letter without a case of its own sounds as a clap.
void drumHit(Mix& mix, double rate, double start, char letter, double gain, Random& rng)
{
    switch (letter) {
    case 'k':
        // The fast drop from 130 to 42 Hz makes the thump, and the 0.01 s of noise after it adds
        // the click of the beater.
        addTone(mix, rate, {.start = start, .seconds = 0.3, .fromHz = 130, .toHz = 42, .decay = 0.09, .gain = 1.3 * gain});
        addNoise(mix, rate, {.start = start, .seconds = 0.01, .fromHz = 3000, .toHz = 3000, .q = 1, .attack = 0.0005,
                             .gain = 0.3 * gain}, rng);
        break;
    case 's':
        addTone(mix, rate, {.start = start, .seconds = 0.12, .fromHz = 200, .toHz = 170, .decay = 0.04, .gain = 0.5 * gain});
        addNoise(mix, rate, {.start = start, .seconds = 0.2, .fromHz = 2500, .toHz = 2000, .q = 0.6, .attack = 0.001,
                             .decay = 0.05, .gain = 0.9 * gain}, rng);
        break;
    case 'h':
    case 'o':
    case 'r':
    case 'x': {
        const bool shortHat = letter == 'h';
        // Apart from 'h', which is fixed at 0.05 s, a hit lasts three times its decay: 0.24 s for
        // 'o', 0.6 s for 'r' and 1.5 s for 'x'.
        const double ring = letter == 'x' ? 0.5 : letter == 'r' ? 0.2 : 0.08;
        addNoise(mix, rate, {.start = start, .seconds = shortHat ? 0.05 : 3 * ring, .fromHz = letter == 'r' ? 5500.0 : 8000.0,
                             .toHz = letter == 'x' ? 6000.0 : 8000.0, .q = 1.5, .attack = 0.0005,
                             .decay = shortHat ? 0.015 : ring, .gain = (letter == 'x' ? 0.6 : 0.4) * gain}, rng);
        break;
    }
    case 't':
        addTone(mix, rate, {.start = start, .seconds = 0.3, .fromHz = 210, .toHz = 110, .decay = 0.1, .gain = 0.9 * gain});
        break;
    default:   // clap
        // Two 0.01 s bursts at 0 and 0.011 s lead into a longer one at 0.022 s, like hands that do
        // not quite meet together.
        for (int i = 0; i < 3; ++i) {
            addNoise(mix, rate, {.start = start + 0.011 * i, .seconds = i == 2 ? 0.15 : 0.01, .fromHz = 1300,
                                 .toHz = 1100, .q = 1.2, .attack = 0.0005, .decay = i == 2 ? 0.04 : 0.004,
                                 .gain = 0.9 * gain}, rng);
        }
        break;
    }
}

double noteHz(const Score& s, int octave, int degree)
{
    // MIDI note 69 is 440 Hz and twelve semitones double it, so note 57 gives 220.
    return 440 * std::exp2((s.midiNote(octave, degree) - 69) / 12.0);
}

} // namespace

// Here `seconds` is the time the note is held, not the length of its sound. Bell, piano, pluck,
// pad and strings ring past it into the next note, while lead, organ and chip stop a little early,
// which leaves a gap between repeated notes. Drums ignore it.
void addInstrumentNote(Mix& mix, double rate, Instrument inst, double start, double hz, double seconds, double gain,
                       Random& rng)
{
    switch (inst) {
    case Instrument::Bass:
        addTone(mix, rate, {.start = start, .seconds = seconds, .fromHz = hz, .toHz = hz, .attack = 0.008, .decay = 0.6, .gain = gain});
        // The octave above decays four times faster than the fundamental, so it colours mainly the
        // start of the note.
        addTone(mix, rate, {.start = start, .seconds = seconds, .fromHz = hz * 2, .toHz = hz * 2, .shape = 1,
                            .attack = 0.005, .decay = 0.15, .gain = 0.3 * gain});
        break;
    case Instrument::Pluck: pluck(mix, rate, start, hz, seconds, gain, rng); break;
    case Instrument::Pad:
        // Two copies tuned slightly either side of hz beat slowly against each other, which
        // thickens the sound. Each takes 0.4 of the gain, as they add up.
        for (double d : {-0.1, 0.1}) {
            addTone(mix, rate, {.start = start, .seconds = seconds + 0.1, .fromHz = hz * semis(d), .toHz = hz * semis(d),
                                .shape = 3, .attack = 0.18, .gain = 0.4 * gain});
        }
        break;
    case Instrument::Lead:
        addTone(mix, rate, {.start = start, .seconds = seconds * 0.92, .fromHz = hz, .toHz = hz, .shape = 2, .attack = 0.01,
                            .vibratoDepth = 0.15, .vibratoRate = 5.5, .gain = 0.6 * gain});
        break;
    case Instrument::Bell: addBell(mix, rate, start, hz, seconds + 0.6, gain, {1, 3.5, 5.9}); break;
    case Instrument::Organ: {
        double k = 1;
        // The first three harmonics at falling gains; k is the harmonic number.
        for (double g : {1.0, 0.55, 0.3}) {
            addTone(mix, rate, {.start = start, .seconds = seconds * 0.95, .fromHz = hz * k, .toHz = hz * k,
                                .attack = 0.01, .gain = 0.6 * g * gain});
            k += 1;
        }
        break;
    }
    case Instrument::Piano: {
        double k = 1;
        // Partials sit slightly sharp of whole multiples, as on a stiff string: for 440 Hz they
        // are about 440.4, 881.4 and 1323.2. Dividing the decay by k gives 0.9, 0.45 and 0.3, so
        // the tone grows duller as it fades.
        for (double g : {1.0, 0.45, 0.2}) {
            addTone(mix, rate, {.start = start, .seconds = seconds + 0.3, .fromHz = hz * k * (1 + 0.0008 * k),
                                .toHz = hz * k * (1 + 0.0008 * k), .attack = 0.002, .decay = 0.9 / k, .gain = g * gain});
            k += 1;
        }
        break;
    }
    case Instrument::Choir:
        addVoice(mix, rate, {.start = start, .seconds = seconds, .vowels = "o", .f0From = hz, .f0To = hz,
                             .vibratoDepth = 0.2, .breath = 0.08, .attack = 0.08, .release = 0.1, .gain = 0.8 * gain}, rng);
        break;
    case Instrument::Strings:
        for (double d : {-0.08, 0.08}) {
            addTone(mix, rate, {.start = start, .seconds = seconds + 0.05, .fromHz = hz * semis(d), .toHz = hz * semis(d),
                                .shape = 3, .attack = 0.12, .vibratoDepth = 0.12, .vibratoRate = 5, .gain = 0.45 * gain});
        }
        break;
    case Instrument::Marimba:
        // The length has a floor of 0.3 s, so a very short step still lets the bar ring.
        addTone(mix, rate, {.start = start, .seconds = std::max(seconds, 0.3), .fromHz = hz, .toHz = hz, .attack = 0.002,
                            .decay = 0.2, .gain = gain});
        addTone(mix, rate, {.start = start, .seconds = 0.15, .fromHz = hz * 3.93, .toHz = hz * 3.93, .attack = 0.001,
                            .decay = 0.04, .gain = 0.3 * gain});
        break;
    case Instrument::Chip:
        addTone(mix, rate, {.start = start, .seconds = seconds * 0.85, .fromHz = hz, .toHz = hz, .shape = 2,
                            .attack = 0.002, .decay = 0.35, .gain = 0.5 * gain});
        break;
    // For drums hz carries the letter's character code, not a pitch.
    case Instrument::Drums: drumHit(mix, rate, start, static_cast<char>(hz), gain, rng); break;
    }
}

// The score is added on top of what `out` already holds: the buffer is moved into the mix and
// moved back at the end, so `out` must not be used in between.
void detail::renderScore(std::vector<float>& out, const Score& s, std::uint64_t seed, double rate,
                         double secondsPerStep, bool looping)
{
    Mix mix{std::move(out), looping};
    // All parts draw from this one generator in order. The same seed and score repeat the same
    // sound, but an added part, or a change in how many draws an instrument makes, shifts the
    // random values of everything after it.
    Random rng(seed);
    const int loop = s.loopSteps();
    for (const ScorePart& part : s.parts) {
        const int len = static_cast<int>(part.steps.size());
        for (int i = 0; i < loop; ++i) {
            // A part shorter than the loop repeats: with 4 steps, step 5 of the loop plays
            // steps[1].
            const ScoreStep& step = part.steps[static_cast<std::size_t>(i % len)];
            if (step.kind != ScoreStep::Kind::Notes) continue;
            const int held = part.heldFrom(i);
            // A touch of swing in the loudness keeps repeated notes from sounding mechanical.
            const double gain = part.volume * (i % 2 == 0 ? 1.0 : 0.85) * rng.range(0.92, 1.0);
            for (int degree : step.degrees) {
                const double hz = part.instrument == Instrument::Drums ? degree : noteHz(s, part.octave, degree);
                // Dividing by the root of the note count keeps a chord about as strong as a single
                // note: each of four notes gets half the gain.
                addInstrumentNote(mix, rate, part.instrument, i * secondsPerStep, hz, held * secondsPerStep,
                                  gain / std::sqrt(static_cast<double>(step.degrees.size())), rng);
            }
        }
    }
    out = std::move(mix.data);
}

} // namespace platform::audio
