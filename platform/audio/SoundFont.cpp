/*
 * Turns a score into mono float samples by driving a fluidsynth synthesiser. shared() finds and
 * opens a soundfont for a rate and hands the same one to each holder, keeping only a weak
 * reference itself. render() first lays the whole score out as note events sorted by time, then
 * alternates between sending the events that are due and writing audio up to the next one, passing
 * each block to the sink. The synthesiser carries state between calls, so a render holds the mutex
 * throughout and starts from a reset.
 */
#include "platform/audio/SoundFont.h"

#include "platform/SoundRecipe.h"
#include "platform/audio/Dsp.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace platform::audio {
namespace {

constexpr int kDrumChannel = 9;
// Both the size of render()'s buffers and the most it may write in one pass.
constexpr std::size_t kBlock = 2048;

// One note start or end; a velocity of 0 marks an end. Ends sort first at a shared frame, so a key
// struck again there is not silenced by the end of its previous note.
struct Event {
    std::size_t frame;
    int order;   // at one frame: notes end (0) before they start (1)
    int channel, key, velocity;
    bool operator<(const Event& o) const { return frame != o.frame ? frame < o.frame : order < o.order; }
};

int drumKey(int letter)
{
    switch (letter) {
    case 'k': return 36;   // bass drum
    case 's': return 38;   // snare
    case 'h': return 42;   // closed hat
    case 'o': return 46;   // open hat
    case 't': return 45;   // low tom
    case 'c': return 39;   // hand clap
    case 'r': return 51;   // ride
    default: return 49;    // crash
    }
}

// The score as note events on MIDI channels (drums on the drum channel), with the small unevenness of a
// player: downbeats a little stronger, each note's loudness and start a little off the grid.
std::vector<Event> eventsOf(const Score& s, std::uint64_t seed, double rate, std::vector<int>& channelOfPart)
{
    // The same seed must give the same samples, so adding, dropping or reordering draws changes
    // how existing scores sound.
    Random rng(seed);
    std::vector<Event> events;
    // Seconds per step: 120 beats a minute with a div of 4 gives 0.125.
    const double step = 60.0 / (s.bpm * s.div);
    const int loop = s.loopSteps();
    int nextChannel = 0;
    for (const ScorePart& part : s.parts) {
        const bool drums = part.instrument == Instrument::Drums;
        // Melodic parts take channels 0 to 8, then 10 to 15. Further ones share channel 15, where
        // the program set last applies to them all.
        if (!drums && nextChannel == kDrumChannel) ++nextChannel;
        const int channel = drums ? kDrumChannel : std::min(15, nextChannel++);
        channelOfPart.push_back(channel);
        const int len = static_cast<int>(part.steps.size());
        for (int i = 0; i < loop; ++i) {
            // A part shorter than the loop starts over: with 16 steps, step 20 reads step 4.
            const ScoreStep& st = part.steps[static_cast<std::size_t>(i % len)];
            if (st.kind != ScoreStep::Kind::Notes) continue;
            const int held = std::min(part.heldFrom(i), loop - i);
            const int accent = i % (4 * s.div) == 0 ? 14 : i % s.div == 0 ? 8 : 0;
            // Drawn once per step, so the notes of a chord start together.
            const double late = drums ? rng.range(0, 0.004) : rng.range(0, 0.012);
            const double onAt = i * step + late;
            // A melodic note stops a little before its held steps run out, leaving a gap before
            // the next: 15 ms for a 0.125 s step, never over 40 ms. Drums get a fixed length
            // instead.
            const double offAt = drums ? onAt + 0.15 : (i + held) * step - std::min(0.04, step * 0.12);
            for (int degree : st.degrees) {
                const int key = drums ? drumKey(degree) : std::clamp(s.midiNote(part.octave, degree), 0, 127);
                // Each extra note in a chord takes 3 off, so chords don't drown single notes. The
                // floor of 1 matters, as 0 would read as a note end.
                const int velocity = std::clamp(84 + accent + rng.below(13) - 6 - 3 * static_cast<int>(st.degrees.size() - 1), 1, 127);
                events.push_back({static_cast<std::size_t>(onAt * rate), 1, channel, key, velocity});
                // At least 20 ms after the start, however short the step is.
                events.push_back({static_cast<std::size_t>(std::max(onAt + 0.02, offAt) * rate), 0, channel, key, 0});
            }
        }
    }
    std::stable_sort(events.begin(), events.end());
    return events;
}

void quietLibrary()
{
    // Its warnings (unknown modulators, preset details) mean nothing to a player; an error is reported
    // through open() or the render's result.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

} // namespace

const char* const SoundFont::kPlaces[] = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",   // fluid-soundfont-gm, the one the sounds are levelled and tested with
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/soundfonts/default.sf2",
    nullptr,
};

std::filesystem::path SoundFont::find(std::string& problem)
{
    // The variable wins outright: its path is returned unchecked, so a bad one shows only when
    // open() fails, and kPlaces is not tried instead.
    if (const char* env = std::getenv("GNORP_SOUNDFONT")) {
        if (!*env) problem = "GNORP_SOUNDFONT is set empty";
        return env;
    }
    // With an error code, a place that cannot be examined is passed over instead of throwing.
    std::error_code ec;
    for (const char* const* p = kPlaces; *p; ++p) {
        if (std::filesystem::is_regular_file(*p, ec)) return *p;
    }
    problem = "no General MIDI soundfont (install fluid-soundfont-gm, or set GNORP_SOUNDFONT)";
    return {};
}

std::shared_ptr<SoundFont> SoundFont::shared(int rate, std::string& problem)
{
    static std::mutex mutex;
    static std::map<int, std::weak_ptr<SoundFont>> byRate;   // open while somebody holds it
    static std::map<int, std::string> missing;              // rates at which none opens, and why
    std::lock_guard lock(mutex);
    // A failure is remembered for the life of the process, so later calls get the same reason
    // without searching or loading again.
    if (auto it = missing.find(rate); it != missing.end()) {
        problem = it->second;
        return nullptr;
    }
    if (auto font = byRate[rate].lock()) return font;
    std::string why;
    const std::filesystem::path path = find(why);
    std::shared_ptr<SoundFont> font;
    if (!path.empty()) {
        font.reset(new SoundFont(path, rate));
        if (!font->open(why)) font.reset();
    }
    if (!font) {
        missing[rate] = problem = why;
        return nullptr;
    }
    byRate[rate] = font;
    return font;
}

// On failure, whatever was created stays in the members for the destructor to free.
bool SoundFont::open(std::string& problem)
{
    quietLibrary();
    settings_ = new_fluid_settings();
    if (!settings_) return problem = "fluidsynth: no settings", false;
    // The settings go in before the synthesiser is created from them, and dynamic loading before
    // the soundfont is loaded.
    fluid_settings_setnum(settings_, "synth.sample-rate", rate_);
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    fluid_settings_setint(settings_, "synth.reverb.active", 1);
    fluid_settings_setint(settings_, "synth.polyphony", 64);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return problem = "fluidsynth: cannot make a synthesiser at " + std::to_string(rate_) + " Hz", false;
    fluid_synth_set_interp_method(synth_, -1, FLUID_INTERP_LINEAR);
    if (fluid_synth_sfload(synth_, path_.c_str(), 1) == FLUID_FAILED) {
        return problem = path_.string() + ": not a soundfont fluidsynth can load", false;
    }
    return true;
}

SoundFont::~SoundFont()
{
    // The synthesiser goes first, since it was built on the settings.
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

void SoundFont::render(const Score& score, std::uint64_t seed, std::size_t cycleFrames, std::size_t tailFrames,
                       const std::function<void(const float*, std::size_t)>& sink)
{
    std::lock_guard lock(mutex_);
    std::vector<int> channelOf;
    const std::vector<Event> events = eventsOf(score, seed, rate_, channelOf);
    fluid_synth_system_reset(synth_);   // voices, controllers and the reverb's memory: nothing of the last piece
    for (std::size_t p = 0; p < score.parts.size(); ++p) {
        const int ch = channelOf[p];
        fluid_synth_program_change(synth_, ch, midiProgram(score.parts[p]));
        fluid_synth_cc(synth_, ch, 7, std::clamp(static_cast<int>(std::lround(100 * score.parts[p].volume)), 0, 127));
        fluid_synth_cc(synth_, ch, 91, 40);   // a little room
    }
    std::array<float, kBlock> left{}, right{}, mono{};
    std::size_t at = 0, next = 0;
    const std::size_t total = cycleFrames + tailFrames;
    bool released = false;
    while (at < total) {
        while (next < events.size() && events[next].frame <= at) {
            const Event& e = events[next++];
            // Starts at or past the cycle's end are dropped, which also cuts a score longer than
            // cycleFrames. Ends are still sent.
            if (e.velocity > 0 && e.frame < cycleFrames) fluid_synth_noteon(synth_, e.channel, e.key, e.velocity);
            else if (e.velocity == 0) fluid_synth_noteoff(synth_, e.channel, e.key);
        }
        // Runs once, at the first tail frame: held notes go into their release and ring out
        // through the tail.
        if (!released && at >= cycleFrames) {
            for (int ch = 0; ch < 16; ++ch) fluid_synth_all_notes_off(synth_, ch);
            released = true;
        }
        // Write up to the next event, but no more than a block: from frame 0, an event at 500
        // gives 500 frames, one at 5000 gives 2048. Stopping at cycleFrames as well puts the
        // release exactly on the boundary.
        std::size_t until = std::min(total, at + kBlock);
        if (next < events.size()) until = std::min(until, std::max(at + 1, events[next].frame));
        if (!released) until = std::min(until, cycleFrames);
        const auto n = until - at;
        fluid_synth_write_float(synth_, static_cast<int>(n), left.data(), 0, 1, right.data(), 0, 1);
        for (std::size_t i = 0; i < n; ++i) mono[i] = 0.5f * (left[i] + right[i]);
        // The buffer is reused by the next pass, so the sink must copy what it wants to keep.
        sink(mono.data(), n);
        at = until;
    }
    // Unselected instruments give their samples back: memory holds only what is playing.
    for (std::size_t p = 0; p < score.parts.size(); ++p) fluid_synth_unset_program(synth_, channelOf[p]);
}

std::size_t scoreFrames(const Score& score, double rate)
{
    // Rounded once for the whole turn, so no error builds up per step: 64 steps of 0.125 s at
    // 44100 Hz give 352800. Never 0, which streamScore() relies on when it subtracts one from the
    // cycle.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(60.0 / (score.bpm * score.div) * score.loopSteps() * rate)));
}

} // namespace platform::audio
