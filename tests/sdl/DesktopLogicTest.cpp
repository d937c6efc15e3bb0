// The window-independent parts of the desktop: scaling, the environment, overlays, the score book and the
// window's place.
#include "platform/Document.h"
#include "platform/Runtime.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"
#include "platform/backend/sdl/DesktopExtensions.h"
#include "platform/backend/sdl/DesktopInput.h"
#include "platform/backend/sdl/Environment.h"
#include "platform/backend/sdl/Overlays.h"
#include "platform/backend/sdl/ScoreBook.h"
#include "platform/backend/sdl/Viewport.h"
#include "platform/backend/sdl/WindowPlace.h"
#include "tests/FileText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace platform;
using namespace platform::sdl;

// fit places the stage as its scale mode says; fitWindow, for a window the player sizes freely, keeps the
// stage's shape where the stage asks to be stretched to the device's screen.
TEST(Viewport, ScaleModesPlaceTheStageAndAWindowKeepsItsShape)
{
    // Picks the function under test: Picture calls `fit`, Window calls `fitWindow`.
    enum class Fit { Picture, Window };
    // `want` holds offsetX, offsetY, scaleX and scaleY for a stage of 1024 x 768. SHOW_ALL in 2048
    // x 768 takes the smaller of the scales 2 and 1, and half of the 1024 left over gives the
    // offset 512.
    struct Case {
        const char* mode;
        double w, h;
        Fit fit;
        Viewport want;
    } cases[] = {
        {StageScaleMode::EXACT_FIT, 1024, 768, Fit::Picture, {0, 0, 1, 1}},
        {StageScaleMode::EXACT_FIT, 2048, 768, Fit::Picture, {0, 0, 2, 1}},
        {StageScaleMode::EXACT_FIT, 512, 1536, Fit::Picture, {0, 0, 0.5, 2}},
        {StageScaleMode::SHOW_ALL, 2048, 768, Fit::Picture, {512, 0, 1, 1}},
        {StageScaleMode::SHOW_ALL, 1024, 1536, Fit::Picture, {0, 384, 1, 1}},
        {StageScaleMode::NO_SCALE, 1224, 868, Fit::Picture, {100, 50, 1, 1}},
        {StageScaleMode::EXACT_FIT, 2048, 768, Fit::Window, {512, 0, 1, 1}},
        {StageScaleMode::EXACT_FIT, 512, 1536, Fit::Window, {0, 576, 0.5, 0.5}},
        {StageScaleMode::EXACT_FIT, 1024, 768, Fit::Window, {0, 0, 1, 1}},
        {StageScaleMode::NO_SCALE, 1224, 868, Fit::Window, {100, 50, 1, 1}},
    };
    for (const auto& c : cases) {
        // EXACT_FIT differs between the two. In 512 x 1536, `fit` stretches to 0.5 by 2, while
        // `fitWindow` uses 0.5 for both: the stage is then 384 high, and (1536 - 384) / 2 gives
        // the offset 576.
        const auto v = c.fit == Fit::Window ? Viewport::fitWindow(c.w, c.h, 1024, 768, c.mode)
                                            : Viewport::fit(c.w, c.h, 1024, 768, c.mode);
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                     (c.fit == Fit::Window ? " window" : ""));
        EXPECT_DOUBLE_EQ(v.offsetX, c.want.offsetX);
        EXPECT_DOUBLE_EQ(v.offsetY, c.want.offsetY);
        EXPECT_DOUBLE_EQ(v.scaleX, c.want.scaleX);
        EXPECT_DOUBLE_EQ(v.scaleY, c.want.scaleY);
        // The stage's far corner lands on the far corner of the stage area, and maps back.
        const Point corner = v.toOutput(1024, 768);
        EXPECT_EQ(v.toStage(corner.x, corner.y), (Point{1024, 768}));
    }
    // Both scales are 0.78125 (800 / 1024 and 600 / 768), so 400 becomes 512 and 150 becomes 192.
    EXPECT_EQ(Viewport::fit(800, 600, 1024, 768, StageScaleMode::EXACT_FIT).toStage(400, 150), (Point{512, 192}));
}

TEST(Environment, TheProcessAgeCountsFromItsStart)
{
    const auto first = processAgeMs();
    // Stops the test here, since the value of an empty optional must not be read.
    ASSERT_TRUE(first.has_value());
    std::ifstream uptime("/proc/uptime");
    double upS = 0;
    uptime >> upS;
    EXPECT_GT(*first, 0);
    // No process is older than the system. The uptime is in seconds with two decimals, so it is
    // multiplied by 1000 and given 20 ms of room for its coarse steps.
    EXPECT_LT(*first, upS * 1000 + 20);
    // The test program has loaded the asset library and run other tests before this one in most runs; at least
    // its own start-up (loading, static set-up) is counted: more than the 0 a clock started here would give.
    ::usleep(30000);
    const auto later = processAgeMs();
    ASSERT_TRUE(later.has_value());
    // The sleep lasts at least 30 ms; 25 leaves room for rounding in the two readings. The upper
    // limit allows for a busy machine, yet would still catch an age counted in microseconds, which
    // would grow by 30000.
    EXPECT_GE(*later - *first, 25);
    EXPECT_LT(*later - *first, 5000);
}

// The encoding after a dot and the modifier after an at sign are dropped, and the language is put
// in lower case. Chinese is split by region: TW, HK and MO give zh-TW, while CN, SG and no region
// give zh-CN. C, POSIX, an empty text and the single letter x read as English, but a three-letter
// code such as fil is kept.
TEST(Environment, LocalesBecomeDeviceLanguages)
{
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "fr"}, {"pt_BR", "pt"}, {"de_DE@euro", "de"}, {"en_US.utf8", "en"},
        {"zh_TW.UTF-8", "zh-TW"}, {"zh_HK", "zh-TW"}, {"zh_MO", "zh-TW"}, {"zh_CN.GB18030", "zh-CN"},
        {"zh_SG", "zh-CN"}, {"zh", "zh-CN"}, {"ja_JP.UTF-8", "ja"}, {"ko_KR", "ko"}, {"RU_ru", "ru"},
        {"C", "en"}, {"POSIX", "en"}, {"C.UTF-8", "en"}, {"", "en"}, {"x", "en"}, {"fil_PH", "fil"},
    };
    for (const auto& [locale, want] : cases) EXPECT_EQ(languageFromLocale(locale), want) << locale;
}

// The first variable that has a value decides. An LC_ALL that is set but empty counts as absent,
// so the second case falls through to LC_MESSAGES and gives sv.
TEST(Environment, LcAllThenLcMessagesThenLang)
{
    // Stands in for the process environment, so no real variable is touched. The inner lambda
    // copies `vars`, because it is used after this call has returned.
    auto env = [](std::map<std::string, std::string> vars) -> EnvLookup {
        return [vars](const char* name) -> std::optional<std::string> {
            auto it = vars.find(name);
            return it == vars.end() ? std::nullopt : std::optional(it->second);
        };
    };
    EXPECT_EQ(deviceLanguage(env({{"LANG", "it_IT"}, {"LC_MESSAGES", "sv_SE"}, {"LC_ALL", "pl_PL"}})), "pl");
    EXPECT_EQ(deviceLanguage(env({{"LANG", "it_IT"}, {"LC_MESSAGES", "sv_SE"}, {"LC_ALL", ""}})), "sv");
    EXPECT_EQ(deviceLanguage(env({{"LANG", "zh_TW.UTF-8"}})), "zh-TW");
    EXPECT_EQ(deviceLanguage(env({})), "en");
}

TEST(Overlays, BannerSizesAndWhatAPressReaches)
{
    // The banner is centred and sits on the lower edge of the 1024 x 768 stage: (1024 - 320) / 2
    // is 352 and 768 - 50 is 718. The wider one gives (1024 - 768) / 2 = 128 and 768 - 90 = 678.
    EXPECT_EQ(Admob::bannerRectFor(Admob::BANNER, AdmobPosition::BOTTOM_CENTER), (Rect{352, 718, 320, 50}));
    EXPECT_EQ(Admob::bannerRectFor(Admob::IPAD_PORTRAIT, AdmobPosition::BOTTOM_CENTER), (Rect{128, 678, 768, 90}));

    Overlays o;
    EXPECT_EQ(o.hit(500, 740), Overlays::Hit::None);
    o.banner = true;
    o.bannerRect = Admob::bannerRectFor(Admob::BANNER, AdmobPosition::BOTTOM_CENTER);
    // The point lies inside the banner, which spans x 352 to 672 and y 718 to 768.
    EXPECT_EQ(o.hit(500, 740), Overlays::Hit::None);   // the game under the banner stays playable
    o.leaderboard = true;
    EXPECT_EQ(o.hit(10, 10), Overlays::Hit::Leaderboard);
    const Rect lc = Overlays::leaderboardCloseRect();
    EXPECT_EQ(o.hit(lc.x + 1, lc.y + 1), Overlays::Hit::LeaderboardClose);
    o.interstitial = true;   // on top of everything
    // The same point was the leaderboard's close button a moment ago; the interstitial is asked
    // first and covers that button as well.
    EXPECT_EQ(o.hit(lc.x + 1, lc.y + 1), Overlays::Hit::Interstitial);
    const Rect ic = Overlays::interstitialCloseRect();
    EXPECT_EQ(o.hit(ic.x + ic.width / 2, ic.y + ic.height / 2), Overlays::Hit::InterstitialClose);
}

TEST(Overlays, TheLeaderboardListsThePlayersBestTotalsOnceEach)
{
    Overlays o;
    // An empty book still gives one line, so the panel is not blank.
    EXPECT_EQ(o.leaderboardLines(), std::vector<std::string>{"No scores yet"});
    // Every submission is a running total of the one leaderboard the game has.
    o.scores = {{10, "board"}, {300, "board"}, {20, "board"}, {300, "board"}, {5, "board"}};
    o.player = "ada";
    // Sorted from the highest, the two 300s count once, leaving 300, 20, 10 and 5; the limit of
    // three cuts off the 5.
    EXPECT_EQ(o.leaderboardLines(3), (std::vector<std::string>{" 1.  ada   300", " 2.  ada   20", " 3.  ada   10"}));
}

TEST(Overlays, TheLeaderboardShowsTheScoresItIsGiven)
{
    auto& runtime = Runtime::reset();
    const std::vector<GameCenterController::Submitted> scores{{5, "a"}, {70, "a"}};
    // Scores alone do not open the panel: whether it shows comes from the runtime, what it lists
    // from the caller.
    EXPECT_FALSE(Overlays::from(runtime, scores).leaderboard);
    runtime.gameCenter().leaderboardShown = true;
    const Overlays shown = Overlays::from(runtime, scores);
    EXPECT_TRUE(shown.leaderboard);
    // With no player name given, the lines say You.
    EXPECT_EQ(shown.leaderboardLines(), (std::vector<std::string>{" 1.  You   70", " 2.  You   5"}));
}

TEST(Overlays, ThePlayerIsTheDesktopUserOrNone)
{
    // The values are copied into strings at once, because a later `setenv` may invalidate what
    // `getenv` returned. The pointers are afterwards only tested for null.
    const char* saved = std::getenv("USER");
    const std::string keep = saved ? saved : "";
    const char* savedLogname = std::getenv("LOGNAME");
    const std::string keepLogname = savedLogname ? savedLogname : "";
    ::setenv("USER", "ada", 1);
    EXPECT_EQ(desktopPlayerName(), "ada");
    ::setenv("USER", "root", 1);
    ::unsetenv("LOGNAME");
    // root counts as no name, and LOGNAME is removed first so that it cannot supply one instead.
    EXPECT_EQ(desktopPlayerName(), "") << "the leaderboard then says \"You\" in the game's language";
    ::unsetenv("USER");
    ::setenv("LOGNAME", "bo", 1);
    // LOGNAME is used when USER is not set.
    EXPECT_EQ(desktopPlayerName(), "bo");
    // A variable that was not set before is removed again rather than left empty, so later tests
    // see the environment as it was.
    saved ? ::setenv("USER", keep.c_str(), 1) : ::unsetenv("USER");
    savedLogname ? ::setenv("LOGNAME", keepLogname.c_str(), 1) : ::unsetenv("LOGNAME");
}

// The stand-ins speak the language the game shows (the device's while the game names none), with the library's
// cards and buttons; a language the library lacks reads English.
TEST(Overlays, TheStandInsSpeakTheLanguageTheGameShows)
{
    // The hooks are shared by the whole program, so a copy is kept and put back at the end.
    const DocumentHooks saved = documentHooks();
    DeviceSettings device;
    device.language = "fr";
    // The runtime gets the real asset library, because the translated words and the card art
    // checked below come from it.
    auto& runtime = Runtime::reset(AssetLibrary::loadDirectory(AssetLibrary::locate()), device);
    runtime.gameCenter().leaderboardShown = true;

    // With no hook the game names no language, and the device's French is used.
    documentHooks().interfaceLanguage = {};
    Overlays o = Overlays::from(runtime, {});
    EXPECT_EQ(o.words.leaderboard, "Classement");
    EXPECT_EQ(o.leaderboardLines(), std::vector<std::string>{"Pas encore de score"});

    // The hook now answers, and its Japanese wins although the device is still French.
    documentHooks().interfaceLanguage = [] { return std::string("ja"); };
    o = Overlays::from(runtime, {{70, "board"}});
    EXPECT_EQ(o.words.backToGame, "ゲームに戻る");
    EXPECT_EQ(o.words.openInBrowser, "ブラウザで開く");
    // The word for an unnamed player is translated too; a name, as below, is shown as it is.
    EXPECT_EQ(o.leaderboardLines(), std::vector<std::string>{" 1.  あなた   70"});
    o.player = "ada";
    EXPECT_EQ(o.leaderboardLines(), std::vector<std::string>{" 1.  ada   70"});
    EXPECT_TRUE(o.leaderboardArt && o.closeArt && o.buttonArt && o.linkArt);

    documentHooks().interfaceLanguage = [] { return std::string("xx"); };
    // Default-made `Words` are the English ones, so equality shows that nothing was taken from
    // another language.
    EXPECT_EQ(Overlays::from(runtime, {}).words, Overlays::Words{});
    documentHooks() = saved;
    // Later tests must not inherit the French device or this library.
    Runtime::reset();
}

// A save that fails is shown in the window for as long as saving fails, in words about the progress, and
// said on stderr once per reason (with the file); the first save that works again is said too, and the strip
// goes.
TEST(Overlays, AFailedSaveIsShownAndSaidOnceUntilSavingWorksAgain)
{
    auto& rt = Runtime::reset();
    // The process id keeps test programs running at the same time out of each other's directories.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gnorp-save-notice-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    rt.setStoreDirectory(dir);   // not there: every save fails
    // Remembers what it has already said: `update` returns a line only when there is news, while
    // the notice in the overlays follows the present state.
    SaveNotices notices;
    auto so = SharedObject::getLocal("pelk8");
    EXPECT_EQ(notices.update(rt.saves()), "");
    EXPECT_EQ(Overlays::from(rt, {}).notice, "");

    ASSERT_EQ(so->flush(), FlushStatus::Failed);
    // The reason names the temporary file that could not be created. The line for stderr keeps it
    // and puts the save's own name in front; the strip below mentions neither.
    const std::string problem = "create pelk8.json.tmp: No such file or directory";
    EXPECT_EQ(notices.update(rt.saves()), "progress could not be saved: pelk8.json: " + problem);
    EXPECT_EQ(Overlays::from(rt, {}).notice,
              "Progress could not be saved: the save folder is gone. It will be saved as soon as it can be.");
    so->flush();
    EXPECT_EQ(notices.update(rt.saves()), "") << "the same reason again is not news";
    EXPECT_NE(Overlays::from(rt, {}).notice, "") << "but it stays shown";

    // Making the directory is enough: the next flush tries again and needs nothing in the runtime
    // to be reset.
    std::filesystem::create_directory(dir);
    ASSERT_EQ(so->flush(), FlushStatus::Flushed);
    EXPECT_EQ(notices.update(rt.saves()), "progress is saved again: pelk8.json");
    EXPECT_EQ(Overlays::from(rt, {}).notice, "");
    so->flush();
    // A second good save is no news, so nothing is said.
    EXPECT_EQ(notices.update(rt.saves()), "");
    std::filesystem::remove_all(dir);
}

// The strip names what the failure means for the progress, never a file: a full disk (a temporary file's
// name was in the message), a read-only store, a cause it has no words for.
TEST(Overlays, TheSaveStripSpeaksOfProgressNotOfFiles)
{
    // The report is filled in by hand, so a full disk can be tested without filling one.
    SaveReport saves;
    saves.failed = true;
    saves.file = "pelk8.json";
    saves.problem = "write pelk8.json.tmp: No space left on device";
    saves.error = ENOSPC;
    EXPECT_EQ(saveNotice(StoreAccess::ReadWrite, saves),
              "Progress could not be saved: the disk is full. It will be saved as soon as it can be.");
    saves.problem = "rename over pelk8.json.bak: is a directory that is not empty";
    // Zero means there is no system error to explain, so the strip gives the general sentence
    // without a cause.
    saves.error = 0;
    EXPECT_EQ(saveNotice(StoreAccess::ReadWrite, saves), "Progress could not be saved. It will be saved as soon as it can be.");
    // An empty report, with no failure in it, still gives this notice: a read-only store is
    // enough.
    EXPECT_EQ(saveNotice(StoreAccess::ReadOnly, SaveReport{}),
              "Playing without saving: the save folder is read-only, so progress will not be kept");
    saves.failed = false;
    // The old problem text is still in the report; `failed` alone decides that there is nothing to
    // show.
    EXPECT_EQ(saveNotice(StoreAccess::ReadWrite, saves), "");
}

// Win, fail to save (the disk is full), then the space comes back: the window closing saves the win at once,
// without waiting for the next retry, and says so; a save still failing at the close is said as lost.
TEST(DesktopExtensions, ClosingTheWindowWritesAFailedSave)
{
    auto& rt = Runtime::reset();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gnorp-save-close-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // An existing save is renamed to this name before a new one takes its place, and a rename
    // cannot replace a directory that is not empty. The first flush has no earlier file to move
    // and succeeds; the second one fails.
    std::filesystem::create_directories(dir / "pelk8.json.bak" / "keep");   // in the way of every save
    rt.setStoreDirectory(dir);
    DesktopInput input(rt);
    // Takes the place of stderr, so the exact words can be compared.
    std::ostringstream said;
    {
        // The inner scope ends this object before the runtime it was built on is reset below.
        DesktopExtensions extensions(rt, input, dir, said);
        auto so = SharedObject::getLocal("pelk8");
        so->data["info"] = Value(Value::Array{Value(2)});
        ASSERT_EQ(so->flush(), FlushStatus::Flushed) << "the first save has nothing to back up";
        so->data["info"] = Value(Value::Array{Value(3)});
        ASSERT_EQ(so->flush(), FlushStatus::Failed);
        // Lets the failure be noticed and said in the normal way; the text is then cleared so that
        // the next check sees only what `close` says.
        extensions.update();
        EXPECT_NE(Overlays::from(rt, {}).notice, "");

        said.str("");
        // Tries the save once more, and since the directory is still in the way, reports the
        // progress as unsaved.
        extensions.close();
        EXPECT_EQ(said.str(), "gnorp: closing with progress unsaved: pelk8.json: rename over pelk8.json.bak: is a "
                              "directory that is not empty\n");

        std::filesystem::remove_all(dir / "pelk8.json.bak");
        said.str("");
        // No flush is made here by the test: `close` itself writes the waiting data, now that the
        // way is free.
        extensions.close();
        EXPECT_EQ(said.str(), "gnorp: progress is saved again: pelk8.json\n");
        // Read back from the disk, not from the shared object, so this shows that the 3 and not
        // the earlier 2 was written.
        EXPECT_EQ(store::load(dir, "pelk8").data.at("info"), Value(Value::Array{Value(3)}));
        EXPECT_EQ(Overlays::from(rt, {}).notice, "");
    }
    Runtime::reset();
    std::filesystem::remove_all(dir);
}

TEST(Overlays, ALinkPanelCoversTheGameAndOffersTheBrowserOnlyForWebPages)
{
    Overlays o;
    o.link = "https://example.org/page";
    EXPECT_TRUE(o.linkOpensInBrowser());
    const Rect open = Overlays::linkOpenRect(), close = Overlays::linkCloseRect();
    EXPECT_EQ(o.hit(open.x + 1, open.y + 1), Overlays::Hit::LinkOpen);
    EXPECT_EQ(o.hit(close.x + 1, close.y + 1), Overlays::Hit::LinkClose);
    // Away from both buttons the panel still takes the press, so nothing under it can be pressed
    // by accident.
    EXPECT_EQ(o.hit(10, 10), Overlays::Hit::Link);
    o.link = "qvxr://app/123";   // another app's scheme: nothing on the desktop opens it
    EXPECT_FALSE(o.linkOpensInBrowser());
    // The same point was the open button for a web address. For another scheme there is no such
    // button, and the press falls on the plain panel.
    EXPECT_EQ(o.hit(open.x + 1, open.y + 1), Overlays::Hit::Link);
    // The scheme is compared without regard to upper and lower case.
    o.link = "HTTP://EXAMPLE.ORG";
    EXPECT_TRUE(o.linkOpensInBrowser());
}

// Gives each test an empty directory of its own, named after the process and the test, and removes
// it afterwards.
class ScoreBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("gnorp-scores-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ScoreBookTest, ScoresSurviveARestart)
{
    std::string problem;
    {
        // The scope ends the first book before the second one is made, so the scores can only come
        // from the file.
        ScoreBook book(dir / "scores.json");
        book.load(problem);
        EXPECT_TRUE(problem.empty());
        EXPECT_TRUE(book.scores().empty());
        // `add` writes the file itself; there is no separate save to call.
        ASSERT_TRUE(book.add({{120, "total"}}, problem)) << problem;
        // The quotes in the name check that text is escaped on writing and read back unchanged;
        // the negative score checks the sign.
        ASSERT_TRUE(book.add({{7, "level \"5\""}, {-3, "total"}}, problem)) << problem;
    }
    ScoreBook again(dir / "scores.json");
    again.load(problem);
    EXPECT_TRUE(problem.empty()) << problem;
    // Must stop the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(again.scores().size(), 3u);
    EXPECT_EQ(again.scores()[1].leaderboard, "level \"5\"");
    EXPECT_EQ(again.scores()[2].score, -3);
    // The temporary file has become the real one, so nothing is left at its name.
    EXPECT_FALSE(std::filesystem::exists(dir / "scores.json.tmp"));
}

TEST_F(ScoreBookTest, ADamagedFileIsSetAsideNotOverwritten)
{
    // Each text is paired with a fragment that the message must contain. In the last one the score
    // is a string instead of a number, and the message points to the entry by its index.
    const std::pair<const char*, const char*> cases[] = {
        {"{not json", "not a JSON object"},
        {R"({"format":"other","version":1,"scores":[]})", "format"},
        {R"({"format":"gnorp-scores","version":2,"scores":[]})", "version"},
        {R"({"format":"gnorp-scores","version":1,"scores":[{"leaderboard":"a","score":"9"}]})", "scores[0]"},
    };
    for (const auto& [text, field] : cases) {
        // The copy set aside in the previous round is removed, so the last check of this round
        // cannot be met by an old file.
        std::filesystem::remove(dir / "scores.json.corrupt");
        std::ofstream(dir / "scores.json") << text;
        ScoreBook book(dir / "scores.json");
        std::string problem;
        book.load(problem);
        EXPECT_NE(problem.find(field), std::string::npos) << problem;
        EXPECT_NE(problem.find("scores.json"), std::string::npos) << problem;
        EXPECT_TRUE(book.scores().empty());
        // The damaged text is kept byte for byte under the new name, so it can still be looked at
        // after a new score file is written.
        EXPECT_EQ(test_files::fileText(dir / "scores.json.corrupt"), text);
    }
}

TEST_F(ScoreBookTest, AnUnwritableDirectoryIsReported)
{
    // A plain file in place of the directory makes the write fail for any user, even root, which
    // permission bits would not do.
    std::ofstream(dir / "blocker") << "a file where the directory should be";
    ScoreBook book(dir / "blocker" / "scores.json");
    std::string problem;
    EXPECT_FALSE(book.add({{1, "x"}}, problem));
    EXPECT_NE(problem.find("scores.json"), std::string::npos) << problem;
    // The score is taken into memory although it could not be written.
    EXPECT_EQ(book.scores().size(), 1u);
}

class WindowPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("gnorp-window-place-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(WindowPlaceTest, ThePlaceIsKeptAndAFileThatIsNoPlaceIsSaidAndIgnored)
{
    const WindowPlaceFile file(dir / WindowPlaceFile::kFileName);
    std::string problem;
    // `load` gives no place both for a missing file and for a bad one. Only `problem` tells them
    // apart: it stays empty when there is no file.
    EXPECT_EQ(file.load(problem), std::nullopt);
    EXPECT_EQ(problem, "") << "no file is a first run";

    // The negative x is valid, since a display may lie to the left of the main one.
    const WindowPlace place{{-40, 1200, 1300, 900}, true};
    ASSERT_TRUE(file.save(place, problem)) << problem;
    EXPECT_EQ(file.load(problem), place);
    struct stat st {};
    ASSERT_EQ(::stat((dir / WindowPlaceFile::kFileName).c_str(), &st), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Each text has one thing wrong, and the message must name it. 1e9 is refused for its notation
    // although its value is whole; 99999999999 is an integer but too large. A width of 0 is out of
    // range while an x of 0 is not.
    const std::vector<std::pair<std::string, std::string>> bad{
        {"[1,2]", "not a JSON object"},
        {R"({"format":"gnorp-window","version":2,"x":0,"y":0,"width":9,"height":9,"fullscreen":false})", "\"version\""},
        {R"({"format":"gnorp-window","version":1,"x":0,"y":0,"width":0,"height":9,"fullscreen":false})", "\"width\" is out of range"},
        {R"({"format":"gnorp-window","version":1,"x":0,"y":1e9,"width":9,"height":9,"fullscreen":false})", "\"y\" is not an integer"},
        {R"({"format":"gnorp-window","version":1,"x":99999999999,"y":0,"width":9,"height":9,"fullscreen":false})", "\"x\" is out of range"},
        {R"({"format":"gnorp-window","version":1,"x":0,"y":0,"width":9,"height":9})", "\"fullscreen\""},
    };
    for (const auto& [text, why] : bad) {
        SCOPED_TRACE(text);
        // The stream is a temporary object, closed at the end of this statement, so `load` reads
        // the complete text.
        std::ofstream(dir / WindowPlaceFile::kFileName, std::ios::trunc) << text;
        EXPECT_EQ(file.load(problem), std::nullopt);
        EXPECT_NE(problem.find(why), std::string::npos) << problem;
    }
}

// A kept place opens where it was while enough of it lies on a display, its size limited to that display and
// never below the minimum; else the window opens where a first run's does.
TEST(WindowPlace, AKeptPlaceOpensWhereItStillFits)
{
    // Two displays side by side: the first spans x 0 to 1920, the second 1920 to 3200.
    const std::vector<Area> displays{{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    // The place of a first run, also used when a kept place can no longer be shown.
    const Area first{100, 100, 1024, 768};
    struct Case {
        const char* what;
        std::optional<WindowPlace> kept;
        Area want;
    } cases[] = {
        {"first run", std::nullopt, first},
        {"on the first display", WindowPlace{{200, 150, 800, 600}, false}, {200, 150, 800, 600}},
        {"on the second display", WindowPlace{{2000, 40, 1000, 700}, true}, {2000, 40, 1000, 700}},
        {"mostly off the right edge", WindowPlace{{3100, 40, 800, 600}, false}, {3100, 40, 800, 600}},
        {"gone with a display", WindowPlace{{3300, 40, 800, 600}, false}, first},
        {"above every display", WindowPlace{{100, -700, 800, 600}, false}, first},
        {"larger than its display", WindowPlace{{0, 0, 5000, 3000}, false}, {0, 0, 1920, 1050}},
        {"below the minimum", WindowPlace{{10, 10, 100, 80}, false}, {10, 10, 512, 384}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // At x = 3100 the window still has 100 units on the second display, which is enough; at
        // 3300 it has none. At y = -700 with a height of 600 it ends at -100, above both. Sizes
        // are limited one by one: 5000 x 3000 becomes 1920 x 1050, and 100 x 80 grows to 512 x
        // 384. The fullscreen flag does not change the area.
        EXPECT_EQ(placeToOpen(c.kept, displays, first, 512, 384), c.want);
    }
}
