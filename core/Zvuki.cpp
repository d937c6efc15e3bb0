#include "core/Zvuki.h"

#include "core/Int32.h"
#include "core/PhisicConstants.h"
#include "platform/Trace.h"

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// One table row: a single class, or three classes of which a play draws one.
struct Entry {
    std::array<std::string, 3> classes;
    int count = 0;
};

using NumberTable = std::map<int, Entry>;

// A run of consecutive numbers, the first class under `first`. "a|b|c" is a random entry.
struct Run {
    int first;
    std::vector<const char*> classes;
};

NumberTable fromRuns(std::initializer_list<Run> runs);

const NumberTable& playPromoTable()
{
    static const NumberTable table = fromRuns({
        {1, {"click", "snos", "level_win", "level_fail"}},
        {5, {"s01_bachok", "s01_hersmeh", "s01_tuj", "s01_pills1", "s01_pills2", "s01_gnorp", "s01_gnorpfly"}},
        {12, {"s02_scratch1", "s02_scratch2", "s02_gnorp", "s02_click", "s02_wow", "s02_magic"}},
        {18, {"s03_bigmacmove", "s03_gnorp", "s03_okno", "s03_rap", "s03_hersmeh", "s03_fall"}},
        {24, {"s04_magic", "s04_mon1", "s04_mon2", "s04_mon3", "s04_mon4", "s04_smehgnorp", "s04_mon5_1"}},
        {31, {"s05_fall", "s05_gnorpsmeh", "s05_eat", "s05_perda"}},
        {35, {"s06_gnorpsmeh1", "s06_catshow", "s06_bang", "s06_tatata", "s06_meeting", "s06_jump",
              "s06_gnorpsmeh2"}},
        {42, {"s07_mew1", "s07_catsmeh", "s07_sample", "s07_vzdoh", "s07_mew2", "s07_z1", "s07_z2", "s07_z3",
              "s07_z4", "s07_z5", "s07_z6", "s07_z7", "s07_z8", "s07_z9", "s07_z10", "s07_z11", "s07_z12"}},
        {59, {"s08_hersmeh", "s08_gnorpshake", "s08_wow"}},
        {62, {"s09_smehlong", "s09_smehshort", "s09_beepcam", "s09_sad", "s09_success", "s09_slowmosmeh"}},
        {68, {"s10_rozetka", "s10_palkafly", "s10_hersmeh", "s10_palka1", "s10_pik", "s10_camstart", "s10_endpik",
              "s10_open1", "s10_open2", "s10_kakasmeh"}},
        {78, {"s11_smehorange", "s11_lose", "s11_chistit", "s11_end"}},
        {82, {"s12_shtora", "s12_magic", "s12_moon", "s12_tv", "s12_hersmeh"}},
        {87, {"s13_jursmile1", "s13_jursmile2", "s13_jursmile3", "s13_select", "s13_proj", "s13_move", "s13_show1",
              "s13_show2", "s13_show3", "s13_zriteli2", "s13_rotate"}},
        {98, {"s14_sleep", "s14_magic", "s14_kuku1|s14_kuku2|s14_kuku3", "s14_can_open", "s14_can_close",
              "s14_fall", "s14_hersmeh"}},
        {105, {"s15_swipe", "s15_slonjump", "s15_slon1", "s15_slon2", "s15_hersmeh", "s15_mee"}},
        {111, {"s16_gnorpsmeh", "s16_rubim", "s16_vegefly", "s16_ok", "s16_sopla", "s16_sopla2", "s16_lose"}},
        {118, {"s17_rain", "s17_rainbow", "s17_herwow", "s17_hersmeh", "s17_herdouble"}},
        {123, {"s18_smehshort", "s18_open", "s18_close", "s18_smehlong", "s18_talk1", "s18_talk2",
               "s18_gnorpshort1", "s18_final"}},
        {131, {"s19_tbc", "s19_ice", "s19_trash", "s19_gnorpsmeh", "s19_wow", "s19_musorfall", "s19_musorup"}},
        {138, {"s20_move", "s20_cry", "s20_kus2"}},
        {141, {"s21_fade", "s21_end", "s21_hersmeh"}},
        {144, {"s22_vessa", "s22_vessasmeh", "s22_vessasad", "s22_metzoom", "s22_meteor"}},
        {149, {"s23_glimbosong", "s23_glimbos1", "s23_likes1", "s23_goat1", "s23_glimbos2", "s23_goat2",
               "s23_glimbos3", "s23_b_prev1", "s23_a_prev1", "s23_b_prev3", "s23_a_prev3", "s23_b_prev2",
               "s23_a_prev2", "s23_goatactiv"}},
        {163, {"s24_open1", "s24_open2", "s24_nokladrop", "s24_ifondrop", "s24_blendclose", "s24_blend1",
               "s24_blend2", "s24_hersmeh", "s24_blend3", "s24_blow"}},
        {173, {"s25_cosm1", "s25_cry", "s25_swipe", "s25_wow", "s25_cosm2", "s25_lopata", "s25_smeh"}},
        {180, {"s26_click", "s26_open", "s26_sad", "s26_close", "s26_liftdown", "s26_gsfade", "s26_smeh"}},
        {187, {"s27_otvertka", "s27_uho", "s27_shurup", "s27_tibbo1", "s27_microfail", "s27_tibbosmeh", "s27_open",
               "s27_tibbo2", "s27_gnorpsmeh"}},
        {196, {"s28_appear", "s28_smeh1", "s28_move", "s28_magic", "s28_smeh2", "s28_smeh3", "s28_strah"}},
        {203, {"s29_rotate", "s29_bubn1|s29_bubn2|s29_bubn3", "s29_smehshort", "s29_ventil1", "s29_smehlong",
               "s29_ventil2", "s29_oret", "s29_tonet"}},
        {211, {"s30_walk", "s30_shirma", "s30_ventil1", "s30_ventil2", "s30_sad", "s30_final"}},
        {217, {"s31_door", "s31_gnorp1", "s31_gnorp2", "s31_hersmeh", "s31_gudok", "s31_bird", "s31_herboit",
               "s31_sing", "s31_leg"}},
        {226, {"s32_eat1", "s32_eat2", "s32_homasmeh", "s32_gnorpsmeh", "s32_tatata"}},
        {231, {"s33_krab", "s33_walk", "s33_hersmeh1", "s33_jump", "s33_gnorpsmeh1", "s33_death", "s33_hersmeh2",
               "s33_gnorpsmeh2", "s33_magic"}},
        {240, {"s34_humansmeh", "s34_vzh1", "s34_vzh2", "s34_smeh", "s34_vzdoh"}},
        {245, {"s35_switch", "s35_gnorpsmeh", "s35_used", "s35_selvrasmeh"}},
        {249, {"s36_smehshort", "s36_smehlong", "s36_v2", "s36_v4", "s36_buddha", "s36_mochilovo", "s36_hersmeh"}},
        {256, {"s37_magic1", "s37_wow", "s37_smehshort", "s37_magic2", "s37_smehlong"}},
        {261, {"s38_smeh", "s38_fall"}},
        {263, {"s39_rychag", "s39_jump1", "s39_jump3", "s39_run", "s39_jump", "s39_talk", "s39_gnorpsmeh",
               "s39_jump2", "s39_rog", "s39_allsmeh", "s39_car"}},
        {274, {"s40_click", "s40_monstsmeh", "s40_punch", "s40_hersmeh"}},
        {278, {"s41_smehshort", "s41_shortfly", "s41_birdsmeh", "s41_sret2", "s41_bird", "s41_sret1",
               "s41_gnorpsmeh"}},
        {285, {"s42_gnorp1", "s42_pik", "s42_gnorp2", "s42_show", "s42_hide", "s42_wow"}},
        {340, {"smg1_in", "smg1_molot", "smg1_bum"}},
        {343, {"smg2_pers", "smg2_smeh", "smg2_noair1", "smg2_noair2", "smg2_noair3", "smg2_noair4", "smg2_noair5",
               "smg2_pers1ang", "smg2_pers2ang", "smg2_pers3ang", "smg2_pers4ang", "smg2_pers5ang"}},
        {355, {"s10_palka2"}},
        {356, {"smg3_up1", "smg3_up2", "smg3_up3", "smg3_up4", "smg3_down1", "smg3_down2", "smg3_down3",
               "smg3_down4", "smg3_win", "smg3_lose"}},
        {366, {"smg4_kop", "smg4_smeh", "smg4_treas"}},
        {369, {"s16_win", "s23_likes2", "s28_click", "s09_beepcam2", "s15_slonjump2", "s36_click",
               "s26_liftloop"}},
        {377, {"s37_magic11", "s37_magic22"}},
        {379, {"hint1", "s_gui_duck", "mg_win", "mg_fail"}},
    });
    return table;
}

const NumberTable& playTable()
{
    static const NumberTable table = fromRuns({{1, {"click"}}, {91, {"hint1"}}, {100, {"gui_locked"}}});
    return table;
}

const NumberTable& musicTable()
{
    static const NumberTable table = fromRuns({
        {1, {"track_game01", "track_game02", "track_game03", "track04", "track05"}},
        {21, {"s01_nyan", "s02_fon", "s02_mus1", "s02_mus2", "s04_fon1", "s04_fon2", "s05_fon", "s08_fon1",
              "s08_fon2", "s08_fon3", "s12_mus1", "s12_mus2", "s12_mus3", "s13_fon", "s15_fon", "s21_fon1",
              "s21_music", "s21_fon2", "s26_fon", "s34_fon", "s35_music", "s38_epicmusic", "s03_fon", "s32_fon",
              "s39_fon", "smg2_fon"}},
        {50, {"gui_fullscreen"}},
    });
    return table;
}

const NumberTable& dopChTable()
{
    static const NumberTable table = fromRuns({
        {1, {"s04_mon5", "s07_koncert", "s12_perdezh", "s13_vokalo", "s14_kuku4", "s15_fonvoice", "s26_gs",
             "s27_sleep", "s31_fon", "s34_song", "s36_v1", "s36_v3"}},
        {14, {"smg2_perd1", "smg2_perd2", "smg3_fon", "smg4_fon", "s11_strah", "s39_jump3", "smg1_fon"}},
    });
    return table;
}

const NumberTable& dopCh3Table()
{
    static const NumberTable table = fromRuns({
        {1, {"s03_zakaz", "s13_zriteli", "s18_smehlong", "s20_kus1", "s40_monster", "s41_smehlong",
             "s42_timelaps"}},
        {9, {"smg1_out", "s01_hersmeh"}},
        {51, {"menu_track"}},
    });
    return table;
}

NumberTable fromRuns(std::initializer_list<Run> runs)
{
    NumberTable table;
    for (const Run& run : runs) {
        int n = run.first;
        for (std::string_view cls : run.classes) {
            Entry e;
            for (std::size_t from = 0;;) {
                auto bar = cls.find('|', from);
                e.classes[e.count++] = std::string(cls.substr(from, bar - from));
                if (bar == std::string_view::npos) break;
                from = bar + 1;
            }
            table.emplace(n++, std::move(e));
        }
    }
    return table;
}

const NumberTable& tableOf(Zvuki::Table t)
{
    switch (t) {
    case Zvuki::Table::PlayPromo: return playPromoTable();
    case Zvuki::Table::Play: return playTable();
    case Zvuki::Table::Music: return musicTable();
    case Zvuki::Table::DopCh: return dopChTable();
    case Zvuki::Table::DopCh3: return dopCh3Table();
    }
    return playTable();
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
    platform::TraceObject line{{"snd", op}};
    if (n) line["n"] = *n;
    if (cls) line["cls"] = *cls;
    platform::emitTrace(line);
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
