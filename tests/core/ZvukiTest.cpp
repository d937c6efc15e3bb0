/*
 * Checks how sound numbers turn into sound classes and how the play calls use them. The table
 * tests ask soundClass directly; the others call the game's sound functions and read the starts,
 * stops, live channels and volumes that the audio object recorded, or the trace lines. Music, loop
 * and third sounds each keep one channel, in soundCh, soundCh2 and soundCh3, while one-shots
 * overlap freely. The number in nomer decides whether a music request is a repeat, and
 * PhisicConstants::SOUND decides whether one-shots start and how loud the kept channels are.
 */
#include "CoreFixture.h"

#include <nlohmann/json.hpp>
#include <optional>

using coretest::CoreTest;
using T = Zvuki::Table;

namespace {

// Asks without a pick. For a random entry this still gives one of its classes, so the counts below
// include 100 and 204.
std::optional<std::string> cls(T table, int n) { return Zvuki::soundClass(table, n); }

} // namespace

// ---- tables ----------------------------------------------------------------------------------------------

TEST(ZvukiTables, NumbersReachExactlyTheirClasses)
{
    struct Case {
        T table;
        int n;
        const char* cls;   // null: no entry
    };
    // The rows sit at the ends of the tables and beside their gaps, for example 290 and 291 or 339
    // and 340, where a shifted table would show first.
    const Case cases[] = {
        {T::PlayPromo, 1, "click"},        {T::PlayPromo, 4, "level_fail"},   {T::PlayPromo, 5, "s01_bachok"},
        {T::PlayPromo, 47, "s07_z1"},      {T::PlayPromo, 58, "s07_z12"},     {T::PlayPromo, 99, "s14_magic"},
        {T::PlayPromo, 101, "s14_can_open"}, {T::PlayPromo, 126, "s18_smehlong"}, {T::PlayPromo, 203, "s29_rotate"},
        {T::PlayPromo, 205, "s29_smehshort"}, {T::PlayPromo, 265, "s39_jump3"}, {T::PlayPromo, 290, "s42_wow"},
        {T::PlayPromo, 340, "smg1_in"},    {T::PlayPromo, 354, "smg2_pers5ang"}, {T::PlayPromo, 355, "s10_palka2"},
        {T::PlayPromo, 356, "smg3_up1"},   {T::PlayPromo, 368, "smg4_treas"}, {T::PlayPromo, 375, "s26_liftloop"},
        {T::PlayPromo, 377, "s37_magic11"}, {T::PlayPromo, 379, "hint1"},     {T::PlayPromo, 380, "s_gui_duck"},
        {T::PlayPromo, 382, "mg_fail"},
        {T::PlayPromo, 0, nullptr},        {T::PlayPromo, -1, nullptr},       {T::PlayPromo, 291, nullptr},
        {T::PlayPromo, 339, nullptr},      {T::PlayPromo, 376, nullptr},      {T::PlayPromo, 383, nullptr},
        {T::Play, 1, "click"},             {T::Play, 91, "hint1"},            {T::Play, 100, "gui_locked"},
        {T::Play, 2, nullptr},             {T::Play, 0, nullptr},
        {T::Music, 1, "track_game01"},     {T::Music, 5, "track05"},          {T::Music, 21, "s01_nyan"},
        {T::Music, 37, "s21_music"},       {T::Music, 43, "s03_fon"},         {T::Music, 46, "smg2_fon"},
        {T::Music, 50, "gui_fullscreen"},  {T::Music, 0, nullptr},            {T::Music, 6, nullptr},
        {T::Music, 20, nullptr},           {T::Music, 47, nullptr},           {T::Music, 49, nullptr},
        {T::Music, 51, nullptr},
        {T::DopCh, 1, "s04_mon5"},         {T::DopCh, 12, "s36_v3"},          {T::DopCh, 14, "smg2_perd1"},
        {T::DopCh, 19, "s39_jump3"},       {T::DopCh, 20, "smg1_fon"},        {T::DopCh, 13, nullptr},
        {T::DopCh, 0, nullptr},            {T::DopCh, 21, nullptr},
        {T::DopCh3, 1, "s03_zakaz"},       {T::DopCh3, 2, "s13_zriteli"},     {T::DopCh3, 3, "s18_smehlong"},
        {T::DopCh3, 7, "s42_timelaps"},    {T::DopCh3, 9, "smg1_out"},        {T::DopCh3, 10, "s01_hersmeh"},
        {T::DopCh3, 51, "menu_track"},     {T::DopCh3, 8, nullptr},           {T::DopCh3, 11, nullptr},
        {T::DopCh3, 50, nullptr},          {T::DopCh3, 52, nullptr},          {T::DopCh3, 0, nullptr},
    };
    for (const Case& c : cases) {
        auto found = cls(c.table, c.n);
        if (c.cls) {
            EXPECT_EQ(found, std::optional<std::string>(c.cls)) << "table " << int(c.table) << " number " << c.n;
        } else {
            // The message is evaluated just when the check fails, so *found is not read from an
            // empty optional.
            EXPECT_FALSE(found) << "table " << int(c.table) << " number " << c.n << " gave " << *found;
        }
    }
}

// The totals catch entries added or lost between the sampled numbers. DopCh, for example, runs
// from 1 to 20 without 13, which makes 19, and DopCh3 has 1 to 7, 9, 10 and 51, which makes 10.
TEST(ZvukiTables, EntryCountsAndTheRandomEntries)
{
    const std::pair<T, int> counts[] = {{T::PlayPromo, 332}, {T::Play, 3}, {T::Music, 32}, {T::DopCh, 19},
                                        {T::DopCh3, 10}};
    for (auto [table, expected] : counts) {
        int n = 0;
        // The scan reaches far past both ends of the tables so that a stray entry outside the
        // usual numbers is counted too.
        for (int i = -1000; i <= 1000; ++i) n += cls(table, i) ? 1 : 0;
        EXPECT_EQ(n, expected) << "table " << int(table);
    }
    for (int n = -10; n <= 400; ++n) EXPECT_EQ(Zvuki::isRandomEntry(n), n == 100 || n == 204) << n;
    // The pick counts from 0, so 2 is the third and last class of a random entry. Pick 3 gives
    // nothing, and neither does pick 1 on 203, which has a single class.
    EXPECT_EQ(Zvuki::soundClass(T::PlayPromo, 100, 2), std::optional<std::string>("s14_kuku3"));
    EXPECT_EQ(Zvuki::soundClass(T::PlayPromo, 204, 1), std::optional<std::string>("s29_bubn2"));
    EXPECT_FALSE(Zvuki::soundClass(T::PlayPromo, 204, 3));
    EXPECT_FALSE(Zvuki::soundClass(T::PlayPromo, 203, 1));
}

// Compares tables and library in both directions. Each class found must have a description, and as
// both sides count 395, no description is left without a class. Adding a sound means changing a
// table, the library and this number together.
TEST(ZvukiTables, EveryClassOfEveryTableIsADescribedSoundOfTheLibrary)
{
    const auto& lib = coretest::soundLibrary();
    std::set<std::string> classes;
    for (T table : {T::PlayPromo, T::Play, T::Music, T::DopCh, T::DopCh3}) {
        for (int n = -10; n <= 400; ++n) {
            // Ordinary entries answer pick 0 alone; the further picks reach the other classes of
            // the two random entries.
            for (int pick = 0; pick < 3; ++pick) {
                auto c = Zvuki::soundClass(table, n, pick);
                if (!c) continue;
                classes.insert(*c);
                const platform::SoundDef* def = lib.sound(*c);
                // A missing description ends the test here, because the next checks read through
                // the pointer.
                ASSERT_NE(def, nullptr) << *c << " has no sound description";
                EXPECT_GT(def->lengthMs, 0) << *c;
                using K = platform::SoundDef::Kind;
                // The kind is checked for music and loops alone. A class may serve two tables:
                // s39_jump3 is one-shot 265 and also loop 19, so its description must be a loop.
                if (table == T::Music) {
                    EXPECT_EQ(def->kind, K::Music) << *c;
                }
                if (table == T::DopCh) {
                    EXPECT_EQ(def->kind, K::Loop) << *c;
                }
            }
        }
    }
    EXPECT_EQ(classes.size(), 395u);
    EXPECT_EQ(lib.sounds().size(), 395u) << "every description belongs to a class the game plays";
}

// ---- one-shots ---------------------------------------------------------------------------------------------

TEST_F(CoreTest, OneShotsPlayOnceTraceTheirClassAndOverlap)
{
    // Numbers 291 and 2 have no entry in their tables. They start nothing, yet each leaves a trace
    // line, which then has no cls.
    Zvuki::PLAY_PROMO(290);
    Zvuki::PLAY_PROMO(290);
    Zvuki::PLAY(91);
    Zvuki::PLAY_PROMO(291);
    Zvuki::PLAY(2);
    ASSERT_EQ(audio->starts.size(), 3u);
    EXPECT_EQ(audio->starts[0].cls, "s42_wow");
    EXPECT_EQ(audio->starts[1].cls, "s42_wow");
    // Two channels for the same class show that the second start did not replace the first.
    EXPECT_NE(audio->starts[0].ch, audio->starts[1].ch);
    EXPECT_EQ(audio->starts[2].cls, "hint1");
    for (const auto& s : audio->starts) EXPECT_EQ(s.loops, 0) << s.cls;
    EXPECT_EQ(linesWith("snd"), (std::vector<platform::TraceObject>{
                                    {{"snd", "PLAY_PROMO"}, {"n", 290}, {"cls", "s42_wow"}},
                                    {{"snd", "PLAY_PROMO"}, {"n", 290}, {"cls", "s42_wow"}},
                                    {{"snd", "PLAY"}, {"n", 91}, {"cls", "hint1"}},
                                    {{"snd", "PLAY_PROMO"}, {"n", 291}},
                                    {{"snd", "PLAY"}, {"n", 2}},
                                }));
}

TEST_F(CoreTest, OneShotsDoNothingWhileTheSoundSwitchIsOffAndAreNotStoppedByMuting)
{
    // This one-shot starts while the switch is still on, so that muting has a running sound it
    // could wrongly touch.
    Zvuki::PLAY_PROMO(1);
    PhisicConstants::SOUND = false;
    Zvuki::CHANGE_SOUND();
    // The numbers cover a plain entry, a random one, one without a sound and a negative one. With
    // the switch off, the single start recorded is still the one from before the loop.
    for (int n : {1, 100, 291, -5}) {
        Zvuki::PLAY_PROMO(n);
        Zvuki::PLAY(n);
    }
    Zvuki::STOP_M();
    ASSERT_EQ(audio->starts.size(), 1u);
    EXPECT_TRUE(audio->stops.empty());
    EXPECT_EQ(audio->volume[audio->starts[0].ch], 1.0) << "a one-shot keeps the platform's full volume";
}

// Of 3000 even draws each class expects 1000, with a standard deviation of about 26. The limits
// 850 and 1150 are more than five deviations away, so chance hardly ever fails the test, while a
// clearly uneven draw does.
TEST_F(CoreTest, RandomEntriesDrawEachOfTheirThreeClassesAboutAThird)
{
    for (int n : {100, 204}) {
        // Starts are cleared for each entry; otherwise the classes of 100 would be counted again
        // with those of 204 and give six names.
        audio->starts.clear();
        for (int i = 0; i < 3000; ++i) Zvuki::PLAY_PROMO(n);
        std::map<std::string, int> count;
        for (const auto& s : audio->starts) ++count[s.cls];
        ASSERT_EQ(count.size(), 3u) << n;
        for (int pick = 0; pick < 3; ++pick) {
            std::string c = *Zvuki::soundClass(T::PlayPromo, n, pick);
            EXPECT_GT(count[c], 850) << c;
            EXPECT_LT(count[c], 1150) << c;
        }
    }
}

// ---- music -----------------------------------------------------------------------------------------------

TEST_F(CoreTest, MusicStartsOnceRestartsOnlyAfterStopAndRecordsNumbersWithoutMusic)
{
    // The start value differs from 0 and also from the -2 that STOP_MUSIC leaves, so a first
    // request for music 0 is not mistaken for a repeat.
    EXPECT_EQ(Zvuki::nomer, -3);
    Zvuki::MUSIC_FUNCTION(0);   // acts although nothing plays: the start value is -3
    EXPECT_EQ(Zvuki::nomer, 0);
    Zvuki::MUSIC_FUNCTION(21);
    ASSERT_EQ(audio->starts.size(), 1u);
    EXPECT_EQ(audio->starts[0].cls, "s01_nyan");
    EXPECT_EQ(audio->starts[0].loops, 1000);
    int first = audio->starts[0].ch;
    EXPECT_EQ(Zvuki::soundCh->id(), first);

    // 21.9 is cut to 21, which equals nomer, so no second start follows. The negative numbers
    // after it neither stop the music nor change nomer.
    Zvuki::CHANGE_FON_MUSIC(21.9);   // the same music goes on undisturbed
    Zvuki::MUSIC_FUNCTION(-2);
    Zvuki::MUSIC_FUNCTION(-7);
    EXPECT_EQ(audio->starts.size(), 1u);
    EXPECT_TRUE(audio->live.count(first));
    EXPECT_EQ(Zvuki::nomer, 21);

    // Stopping also sets nomer to -2. Without that, the next request for 21 would count as a
    // repeat and the music would stay silent.
    Zvuki::STOP_MUSIC();
    EXPECT_FALSE(audio->live.count(first));
    EXPECT_EQ(Zvuki::nomer, -2);
    Zvuki::CHANGE_FON_MUSIC(21);
    ASSERT_EQ(audio->starts.size(), 2u);
    EXPECT_EQ(audio->starts[1].cls, "s01_nyan");

    // Neither number has music. Number 10 stops the running music, and both are recorded in nomer,
    // so that asking again is recognised as a repeat and causes no further stop.
    for (int silent : {10, 48}) {
        Zvuki::MUSIC_FUNCTION(silent);
        EXPECT_EQ(Zvuki::nomer, silent);
        EXPECT_TRUE(audio->live.empty()) << silent << " stops the music";
        auto stopsBefore = audio->stops.size();
        Zvuki::MUSIC_FUNCTION(silent);
        EXPECT_EQ(audio->stops.size(), stopsBefore) << "a repeat does nothing more";
    }
    EXPECT_EQ(audio->starts.size(), 2u);
}

TEST_F(CoreTest, ChangeFonMusicTakesTheIntegerPartOfAnyNumber)
{
    // The fraction is dropped towards zero, NaN becomes 0, and large numbers wrap at 2^32, so
    // 4294967346 ends as 50.
    const std::pair<double, int> cases[] = {{46.7, 46}, {-0.5, 0}, {std::nan(""), 0}, {4294967296.0 + 50, 50}};
    for (auto [x, n] : cases) {
        // Stopping first puts nomer at -2, which no row expects. Otherwise the NaN row could pass
        // on the 0 left by the row before it.
        Zvuki::STOP_MUSIC();
        Zvuki::CHANGE_FON_MUSIC(x);
        EXPECT_EQ(Zvuki::nomer, n) << x;
    }
}

TEST_F(CoreTest, GameMusicFollowsTheCurrentPositionAndKeepsTheMusicForMinusTwo)
{
    // The number takes two steps: position 1 gives class 5 in LEVEL_ARRAY, and class 5 gives music
    // 27 in MUSIC_ARRAY, which is s05_fon.
    PhisicConstants::CURRENT_LEVEL = 1;   // level class 5
    Zvuki::GAME_MUSIC();
    ASSERT_EQ(audio->starts.size(), 1u);
    EXPECT_EQ(audio->starts[0].cls, "s05_fon");
    EXPECT_EQ(Zvuki::nomer, 27);

    for (int position : {6, 17, 12}) {   // level classes 15, 23 and 31 keep the music
        PhisicConstants::CURRENT_LEVEL = position;
        Zvuki::GAME_MUSIC();
        EXPECT_EQ(Zvuki::nomer, 27) << position;
        // Checking the channel of the first start shows that the same music is still running and
        // was not started afresh.
        EXPECT_TRUE(audio->live.count(audio->starts[0].ch)) << position;
    }
    Zvuki::STOP_MUSIC();
    // Position 6 asks to keep the music, but none is running, so nomer remains at the -2 set by
    // the stop.
    PhisicConstants::CURRENT_LEVEL = 6;
    Zvuki::GAME_MUSIC();
    EXPECT_EQ(Zvuki::nomer, -2) << "a stopped music stays stopped";

    PhisicConstants::CURRENT_LEVEL = 36;   // level class 1: music 1
    Zvuki::GAME_MUSIC();
    EXPECT_EQ(audio->starts.back().cls, "track_game01");

    PhisicConstants::CURRENT_LEVEL = 0;    // no position: music 0 stops the music
    Zvuki::GAME_MUSIC();
    EXPECT_EQ(Zvuki::nomer, 0);
    EXPECT_TRUE(audio->live.empty());
}

// ---- kept channels ---------------------------------------------------------------------------------------

TEST_F(CoreTest, LoopAndThirdChannelsReplaceTheirSoundAndLoopAsTheirTablesSay)
{
    Zvuki::GAME_DOP_CH(19);
    ASSERT_EQ(audio->starts.size(), 1u);
    EXPECT_EQ(audio->starts[0].cls, "s39_jump3");
    EXPECT_EQ(audio->starts[0].loops, 1000);
    for (int none : {13, 0, 21}) {
        // A loop is started first so that the number without an entry has something to stop.
        Zvuki::GAME_DOP_CH(2);
        int playing = audio->starts.back().ch;
        Zvuki::GAME_DOP_CH(none);
        EXPECT_FALSE(audio->live.count(playing)) << none << " stops the loop";
        // The last recorded start is still loop 2, so the call with an empty number started
        // nothing after stopping it.
        EXPECT_EQ(audio->starts.back().ch, playing) << none << " starts nothing";
    }
    Zvuki::GAME_DOP_CH(1);
    Zvuki::STOP_GAME_DOP_CH();
    EXPECT_TRUE(audio->live.empty());

    audio->starts.clear();
    // On the third channel number 2 gets 1000 loops, while the other numbers tried here get 1.
    const std::pair<int, int> loops[] = {{2, 1000}, {1, 1}, {3, 1}, {51, 1}, {10, 1}};
    for (auto [n, count] : loops) {
        Zvuki::DOP_CH_3(n);
        ASSERT_FALSE(audio->starts.empty());
        EXPECT_EQ(audio->starts.back().loops, count) << n;
        // Nothing was live before this loop, so a single live channel after each start means that
        // the previous sound was stopped and replaced.
        EXPECT_EQ(audio->live.size(), 1u) << "one sound at a time on the third channel";
    }
    for (int none : {8, 11, 50, 52}) {
        Zvuki::DOP_CH_3(2);
        Zvuki::DOP_CH_3(none);
        EXPECT_TRUE(audio->live.empty()) << none;
    }
    Zvuki::DOP_CH_3(5);
    Zvuki::STOP_3();
    EXPECT_TRUE(audio->live.empty());
}

TEST_F(CoreTest, MutingActsOnTheThreeKeptChannelsOnly)
{
    Zvuki::MUSIC_FUNCTION(1);
    Zvuki::GAME_DOP_CH(1);
    Zvuki::DOP_CH_3(2);
    int music = Zvuki::soundCh->id(), loop = Zvuki::soundCh2->id(), third = Zvuki::soundCh3->id();
    // The volumes are read anew on each call, but for the channel ids taken above. Once a kept
    // channel is replaced, its new id has to be fetched.
    auto volumes = [&] { return std::vector<double>{audio->volume[music], audio->volume[loop], audio->volume[third]}; };
    EXPECT_EQ(volumes(), (std::vector<double>{1, 1, 1}));

    Zvuki::STOP_M();
    EXPECT_EQ(volumes(), (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(PhisicConstants::SOUND) << "STOP_M leaves the switch alone";
    // CHANGE_SOUND does not toggle: it sets the three volumes from the switch. The switch is still
    // on, so it undoes the silence made by STOP_M.
    Zvuki::CHANGE_SOUND();
    EXPECT_EQ(volumes(), (std::vector<double>{1, 1, 1}));

    PhisicConstants::SOUND = false;
    Zvuki::CHANGE_SOUND();
    EXPECT_EQ(volumes(), (std::vector<double>{0, 0, 0}));
    // Kept channels still start, silently, and keep running.
    Zvuki::GAME_DOP_CH(2);
    int newLoop = Zvuki::soundCh2->id();
    EXPECT_EQ(audio->starts.back().cls, "s07_koncert");
    EXPECT_EQ(audio->volume[newLoop], 0);
    Zvuki::STOP_M();
    Zvuki::CHANGE_SOUND();
    EXPECT_EQ(audio->volume[newLoop], 0) << "the switch is still off";
    PhisicConstants::SOUND = true;
    Zvuki::CHANGE_SOUND();
    EXPECT_EQ(audio->volume[newLoop], 1);
    EXPECT_EQ(audio->volume[music], 1);
    EXPECT_TRUE(audio->live.count(newLoop));
}

TEST_F(CoreTest, StopsAndVolumeChangesAreSafeBeforeAnythingPlaysAndForSoundsTheLibraryLacks)
{
    // Nothing has been started yet, so the stop and volume calls must cope with kept channels that
    // hold no sound.
    Zvuki::STOP_MUSIC();
    Zvuki::STOP_GAME_DOP_CH();
    Zvuki::STOP_3();
    Zvuki::STOP_M();
    Zvuki::CHANGE_SOUND();
    EXPECT_TRUE(audio->starts.empty());

    platform::Runtime::reset();   // an empty library: no class has sound data
    // The game state is put back after the runtime, so the calls below begin from default sound
    // state on the new runtime.
    platform::documentHooks().resetGameState();
    Zvuki::MUSIC_FUNCTION(1);
    Zvuki::DOP_CH_3(2);
    Zvuki::GAME_DOP_CH(1);
    Zvuki::STOP_M();
    Zvuki::CHANGE_SOUND();
    Zvuki::STOP_3();
    // The number is recorded although no sound data exists, and soundCh can still be asked and
    // reports that it is not playing.
    EXPECT_EQ(Zvuki::nomer, 1);
    EXPECT_FALSE(Zvuki::soundCh->playing());
}

TEST_F(CoreTest, EveryCallIsTraced)
{
    // The calls are ordered so that a start, a repeat and a number without a sound all appear in
    // the trace.
    PhisicConstants::CURRENT_LEVEL = 2;   // level class 11: music 2
    Zvuki::GAME_MUSIC();
    Zvuki::CHANGE_FON_MUSIC(2);
    Zvuki::STOP_MUSIC();
    Zvuki::GAME_DOP_CH(13);
    Zvuki::GAME_DOP_CH(5);
    Zvuki::STOP_GAME_DOP_CH();
    Zvuki::DOP_CH_3(51);
    Zvuki::STOP_3();
    Zvuki::STOP_M();
    Zvuki::CHANGE_SOUND();
    using J = platform::TraceObject;
    // A wrapper writes its own line before the MUSIC_FUNCTION line that it causes. The second
    // music request repeats number 2, so its line has no cls, just like the line of loop 13, which
    // has no entry.
    EXPECT_EQ(linesWith("snd"), (std::vector<J>{
                                    {{"snd", "GAME_MUSIC"}},
                                    {{"snd", "MUSIC_FUNCTION"}, {"n", 2}, {"cls", "track_game02"}},
                                    {{"snd", "CHANGE_FON_MUSIC"}, {"n", 2}},
                                    {{"snd", "MUSIC_FUNCTION"}, {"n", 2}},
                                    {{"snd", "STOP_MUSIC"}},
                                    {{"snd", "GAME_DOP_CH"}, {"n", 13}},
                                    {{"snd", "GAME_DOP_CH"}, {"n", 5}, {"cls", "s14_kuku4"}},
                                    {{"snd", "STOP_GAME_DOP_CH"}},
                                    {{"snd", "DOP_CH_3"}, {"n", 51}, {"cls", "menu_track"}},
                                    {{"snd", "STOP_3"}},
                                    {{"snd", "STOP_M"}},
                                    {{"snd", "CHANGE_SOUND"}},
                                }));
}
