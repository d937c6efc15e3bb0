/*
 * Saves the samples of sounds that have a score to disk and loads them back into a StreamedClip.
 * Both load and store first ask keeps, which also guards the recipe that keyOf dereferences. The
 * key from keyOf goes into the file's header, and load computes it afresh, so a file made from
 * another score, font or rate is a miss.
 */
#include "platform/audio/ClipCache.h"

#include "platform/Assets.h"
#include "platform/SafeFile.h"
#include "platform/SoundRecipe.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/SoundFont.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace platform::audio {
namespace {

constexpr char kMagic[4] = {'G', 'N', 'S', 'C'};
constexpr std::uint32_t kVersion = 1;
// Magic at 0, version at 4, key at 8, cycle count at 16, tail count at 20; the samples start at
// 24.
constexpr std::size_t kHeader = 4 + 4 + 8 + 4 + 4;
constexpr std::uintmax_t kMaxBytes = 64u << 20;

// Lowest byte first whatever the machine: 300 in two bytes is 2C 01, which get reads back as 0x2C
// + (0x01 << 8).
void put(std::string& s, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Does no bounds check of its own; the caller must have checked the size of `s`. Without the
// unsigned char cast, a byte of 0x80 or more could sign-extend and set all the higher bits.
std::uint64_t get(const std::string& s, std::size_t at, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)])) << (8 * i);
    return v;
}

} // namespace

// The first variable is taken as it is, even relative or empty; the other two count only when
// absolute. With an empty directory, keeps refuses every sound.
std::filesystem::path ClipCache::platformDirectory()
{
    if (const char* dir = std::getenv("GNORP_CACHE")) return dir;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "gnorp";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / ".cache" / "gnorp";
    return {};
}

bool ClipCache::keeps(const SoundDef& sound) const
{
    std::string problem;
    return !dir_.empty() && sound.recipe && sound.recipe->hasScore && !SoundFont::find(problem).empty();
}

// The font's path, size and write time stand in for its content, so replacing the font changes the
// key without reading it. The error_code overloads keep an unreadable font from throwing here.
std::uint64_t ClipCache::keyOf(const SoundDef& sound) const
{
    std::string problem;
    const auto font = SoundFont::find(problem);
    std::ostringstream k;
    std::error_code ec;
    k << kVersion << '|' << rate_ << '|' << sound.name << '|' << font.string() << '|' << std::filesystem::file_size(font, ec)
      << '|' << std::filesystem::last_write_time(font, ec).time_since_epoch().count() << '|';
    const Score& s = sound.recipe->score;
    k << s.bpm << '|' << s.key << '|' << s.div << '|';
    for (int d : s.scale) k << d << ',';
    for (const ScorePart& p : s.parts) {
        k << '|' << static_cast<int>(p.instrument) << ',' << p.program << ',' << p.octave << ',' << p.volume << ':';
        // Separators keep neighbouring numbers apart: a step of kind 0 with degrees 1 and 3 gives
        // "01+3+ ".
        for (const ScoreStep& st : p.steps) {
            k << static_cast<int>(st.kind);
            for (int d : st.degrees) k << d << '+';
            k << ' ';
        }
    }
    return hashName(k.str());
}

std::filesystem::path ClipCache::fileOf(const SoundDef& sound) const
{
    return dir_ / ("sounds-" + std::to_string(rate_)) / (sound.name + ".pcm");
}

bool ClipCache::load(const SoundDef& sound, StreamedClip& out) const
{
    if (!keeps(sound)) return false;
    std::string bytes;
    try {
        bytes = files::readRegular(fileOf(sound), kMaxBytes);
    } catch (const std::exception&) {
        return false;
    }
    // The size test must come first, since the reads after it rely on a whole header.
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 4) != 0 || get(bytes, 4, 4) != kVersion ||
        get(bytes, 8, 8) != keyOf(sound)) {
        return false;
    }
    const auto cycle = static_cast<std::size_t>(get(bytes, 16, 4));
    const auto tail = static_cast<std::size_t>(get(bytes, 20, 4));
    // A piece or loop is its score's cycle; an effect is cut at its class's length.
    const std::size_t frames = sound.kind == SoundDef::Kind::Effect ? samplesFor(sound.lengthMs, rate_)
                                                                    : scoreFrames(sound.recipe->score, rate_);
    // The length of an effect is not in the key, so a changed one is caught here. The exact size
    // test also keeps the loop below in range: a cycle of 1000 and a tail of 200 need 24 + 2400
    // bytes.
    if (cycle != frames || tail > cycle || bytes.size() != kHeader + 2 * (cycle + tail)) return false;
    Clip& c = out.clip;
    c.samples.resize(cycle);
    c.tail.resize(tail);
    for (std::size_t i = 0; i < cycle + tail; ++i) {
        // The cast restores the sign: -2 is stored as FE FF, read as 65534 and becomes -2 again.
        const auto v = static_cast<std::int16_t>(get(bytes, kHeader + 2 * i, 2));
        (i < cycle ? c.samples[i] : c.tail[i - cycle]) = v;
    }
    c.playFrames = static_cast<std::size_t>(std::max<long long>(1, std::llround(sound.lengthMs * rate_ / 1000)));
    // Must stay last: the release store publishes the filled samples to a thread that reads
    // `ready` with acquire.
    out.ready.store(cycle, std::memory_order_release);
    return true;
}

void ClipCache::store(const SoundDef& sound, const Clip& clip) const
{
    if (!keeps(sound)) return;
    std::string bytes(kMagic, 4);
    put(bytes, kVersion, 4);
    put(bytes, keyOf(sound), 8);
    put(bytes, clip.samples.size(), 4);
    put(bytes, clip.tail.size(), 4);
    for (auto v : clip.samples) put(bytes, static_cast<std::uint16_t>(v), 2);
    for (auto v : clip.tail) put(bytes, static_cast<std::uint16_t>(v), 2);
    const auto file = fileOf(sound);
    // Written beside the final file so that the rename stays within one folder and the final name
    // never holds a half-written clip. On failure the temporary is removed and the caller is told
    // nothing.
    const auto temporary = file.parent_path() / (sound.name + ".pcm.new");
    try {
        std::filesystem::create_directories(file.parent_path());
        files::writeRegular(temporary, bytes, files::Access::Private, files::Durable::No);
        std::filesystem::rename(temporary, file);
    } catch (const std::exception&) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
    }
}

} // namespace platform::audio
