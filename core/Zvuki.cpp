#include "core/Zvuki.h"

#include "core/Int32.h"
#include "core/PhisicConstants.h"
#include "platform/Trace.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace {

// One table row: a single class, or three classes of which a play draws one.
struct Entry {
    std::array<std::string, 3> classes;
    int count = 0;
};

using NumberTable = std::map<int, Entry>;

// The short table names of Sounds.def.
namespace tables {
constexpr Zvuki::Table promo = Zvuki::Table::PlayPromo;
constexpr Zvuki::Table ui = Zvuki::Table::Play;
constexpr Zvuki::Table music = Zvuki::Table::Music;
constexpr Zvuki::Table loop = Zvuki::Table::DopCh;
constexpr Zvuki::Table third = Zvuki::Table::DopCh3;
} // namespace tables

struct Row {
    Zvuki::Table table;
    int n;
    std::array<const char*, 3> classes;
    int count;
};

constexpr Row kRows[] = {
#define SOUND(table, n, name) {tables::table, n, {#name}, 1},
#define SOUND_ANY(table, n, name, a, b, c) {tables::table, n, {a, b, c}, 3},
#include "core/Sounds.def"
#undef SOUND
#undef SOUND_ANY
};

constexpr bool numbersUnique()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        for (std::size_t j = i + 1; j < std::size(kRows); ++j)
            if (kRows[i].table == kRows[j].table && kRows[i].n == kRows[j].n) return false;
    return true;
}
static_assert(numbersUnique(), "two rows of one sound table have the same number");

NumberTable tableFromRows(Zvuki::Table which)
{
    NumberTable table;
    for (const Row& row : kRows) {
        if (row.table != which) continue;
        Entry e;
        for (int i = 0; i < row.count; ++i) e.classes[i] = row.classes[i];
        e.count = row.count;
        table.emplace(row.n, std::move(e));
    }
    return table;
}

const NumberTable& tableOf(Zvuki::Table t)
{
    static const std::array<NumberTable, 5> tables = {
        tableFromRows(Zvuki::Table::PlayPromo), tableFromRows(Zvuki::Table::Play),
        tableFromRows(Zvuki::Table::Music),     tableFromRows(Zvuki::Table::DopCh),
        tableFromRows(Zvuki::Table::DopCh3)};
    return tables[static_cast<std::size_t>(t)];
}

const Entry* lookup(Zvuki::Table t, int n)
{
    const NumberTable& table = tableOf(t);
    auto it = table.find(n);
    return it == table.end() ? nullptr : &it->second;
}

// One trace line per call of the service; `cls` only when the call started a sound.
void traceCall(const char* op, std::optional<int> n = {}, const std::string* cls = nullptr)
{
    if (!platform::traceEnabled()) return;
    if (n && cls) {
        platform::emitTrace({{"snd", op}, {"n", *n}, {"cls", *cls}});
    } else if (n) {
        platform::emitTrace({{"snd", op}, {"n", *n}});
    } else {
        platform::emitTrace({{"snd", op}});
    }
}

// The platform may refuse to play; a kept channel must stay usable for later stops and volume changes.
std::shared_ptr<platform::SoundChannel> orIdle(std::shared_ptr<platform::SoundChannel> ch)
{
    return ch ? ch : std::make_shared<platform::SoundChannel>();
}

void playOnce(const char* op, Zvuki::Table table, int n)
{
    if (!PhisicConstants::SOUND) {
        traceCall(op, n);
        return;
    }
    const Entry* e = lookup(table, n);
    if (!e) {
        traceCall(op, n);
        return;
    }
    int pick = 0;
    if (e->count == 3) {
        double x = 3 * platform::Math::random();
        pick = x < 1 ? 0 : x < 2 ? 1 : 2;
    }
    const std::string& cls = e->classes[pick];
    traceCall(op, n, &cls);
    platform::Sound(cls).play(0, 0, nullptr);   // a one-shot is not kept: it always plays to its end
}

std::shared_ptr<platform::SoundChannel> startKept(const std::string& cls, int loops)
{
    auto ch = orIdle(platform::Sound(cls).play(0, loops, nullptr));
    ch->setSoundTransform(Zvuki::_MELTF);
    return ch;
}

// A kept channel stops whatever it plays and takes number n of its table, or stays idle when the number
// names no sound.
void restartKept(std::shared_ptr<platform::SoundChannel>& ch, const char* op, Zvuki::Table table, int n, int loops)
{
    ch->stop();
    const Entry* e = lookup(table, n);
    if (!e) {
        traceCall(op, n);
        return;
    }
    traceCall(op, n, &e->classes[0]);
    ch = startKept(e->classes[0], loops);
}

void applyShared()
{
    Zvuki::soundCh->setSoundTransform(Zvuki::_MELTF);
    Zvuki::soundCh2->setSoundTransform(Zvuki::_MELTF);
    Zvuki::soundCh3->setSoundTransform(Zvuki::_MELTF);
}

} // namespace

std::shared_ptr<platform::SoundChannel> Zvuki::soundCh = std::make_shared<platform::SoundChannel>();
platform::SoundTransform Zvuki::_MELTF{1, 0};
std::shared_ptr<platform::SoundChannel> Zvuki::soundCh2 = std::make_shared<platform::SoundChannel>();
std::shared_ptr<platform::SoundChannel> Zvuki::soundCh3 = std::make_shared<platform::SoundChannel>();
int Zvuki::nomer = -3;

void Zvuki::PLAY_PROMO(int n) { playOnce("PLAY_PROMO", Table::PlayPromo, n); }

void Zvuki::PLAY(int n) { playOnce("PLAY", Table::Play, n); }

void Zvuki::MUSIC_FUNCTION(int n)
{
    // The music already asked for goes on from wherever it has got to; -2 ("keep the music") and the other
    // negative numbers change nothing.
    if (n == nomer || n < 0) {
        traceCall("MUSIC_FUNCTION", n);
        return;
    }
    soundCh->stop();
    // Recorded before the lookup: a number without a music becomes current too, and a repeat of it is quiet.
    nomer = n;
    const Entry* e = lookup(Table::Music, n);
    if (!e) {
        traceCall("MUSIC_FUNCTION", n);
        return;
    }
    traceCall("MUSIC_FUNCTION", n, &e->classes[0]);
    soundCh = startKept(e->classes[0], 1000);
}

void Zvuki::CHANGE_FON_MUSIC(double x)
{
    int n = toInt32(x);
    traceCall("CHANGE_FON_MUSIC", n);
    MUSIC_FUNCTION(n);
}

void Zvuki::GAME_MUSIC()
{
    traceCall("GAME_MUSIC");
    const auto& levels = PhisicConstants::LEVEL_ARRAY;
    const auto& music = PhisicConstants::MUSIC_ARRAY;
    int p = PhisicConstants::CURRENT_LEVEL;
    // A position outside the chain has no level class, and a missing entry reads as music 0.
    int c = (p >= 1 && p <= static_cast<int>(levels.size())) ? levels[p - 1] : 0;
    int m = (c >= 1 && c <= static_cast<int>(music.size())) ? music[c - 1] : 0;
    MUSIC_FUNCTION(m);
}

void Zvuki::STOP_MUSIC()
{
    traceCall("STOP_MUSIC");
    soundCh->stop();
    nomer = -2;
}

void Zvuki::GAME_DOP_CH(int n) { restartKept(soundCh2, "GAME_DOP_CH", Table::DopCh, n, 1000); }

void Zvuki::STOP_GAME_DOP_CH()
{
    traceCall("STOP_GAME_DOP_CH");
    soundCh2->stop();
}

void Zvuki::DOP_CH_3(int n)
{
    // Only the crowd of number 2 loops; every other third-channel sound ends by itself.
    restartKept(soundCh3, "DOP_CH_3", Table::DopCh3, n, n == 2 ? 1000 : 1);
}

void Zvuki::STOP_3()
{
    traceCall("STOP_3");
    soundCh3->stop();
}

void Zvuki::CHANGE_SOUND()
{
    traceCall("CHANGE_SOUND");
    _MELTF.volume = PhisicConstants::SOUND ? 1.0 : 0.0;
    applyShared();
}

void Zvuki::STOP_M()
{
    // The switch stays as it is, so the next CHANGE_SOUND restores what the player asked for.
    traceCall("STOP_M");
    _MELTF.volume = 0.0;
    applyShared();
}

std::optional<std::string> Zvuki::soundClass(Table table, int n, int pick)
{
    const Entry* e = lookup(table, n);
    if (!e || pick < 0 || pick >= e->count) return std::nullopt;
    return e->classes[pick];
}

bool Zvuki::isRandomEntry(int n)
{
    const Entry* e = lookup(Table::PlayPromo, n);
    return e && e->count == 3;
}

void Zvuki::resetDefaults()
{
    soundCh = std::make_shared<platform::SoundChannel>();
    soundCh2 = std::make_shared<platform::SoundChannel>();
    soundCh3 = std::make_shared<platform::SoundChannel>();
    _MELTF = platform::SoundTransform(1, 0);
    nomer = -3;
}
