// The timeline symbol classes of the shell: captions with the language switch, the fades and the interface
// clips, against the asset library that holds their symbols.
#include "ShellFixture.h"

#include "shell/level_ex1_1148.h"
#include "shell/level_ex2_1151.h"
#include "platform/testing/BuildPaths.h"

#include <fstream>
#include <set>

namespace shell_test {
namespace {

using PC = PhisicConstants;

// The caption symbols of the shell, as the shell's caption file lists them.
std::vector<std::string> shellCaptions()
{
    // The keys under "captions" are the symbol names, so a caption added to the file is picked up
    // by all tests that loop over this list, and the expected count of 60 has to follow.
    std::ifstream in(platform::testing::sourceDir() + "/assets/shell_captions.json");
    auto doc = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (auto it = doc["captions"].begin(); it != doc["captions"].end(); ++it) names.push_back(it.key());
    return names;
}

// Tests symbols one at a time, mostly without starting the game. place() puts a clip on the stage,
// ticks() advances it, and the current frame shows whether its frame scripts stopped it. Clips
// placed earlier in a test stay on the stage until they are removed or the runtime is reset in
// TearDown(), which matters wherever presses are hit-tested.
class SymbolsTest : public ShellFixture {
protected:
    // A clip made the way a parent timeline makes it, kept on the stage so it plays.
    std::shared_ptr<platform::MovieClip> place(const std::string& symbol)
    {
        // The class registered for the symbol is applied on creation, so a caption already stands
        // on its language frame before the first tick.
        auto c = platform::createClip(symbol);
        platform::Runtime::get().stage().addChild(c);
        return c;
    }
};

TEST_F(SymbolsTest, EveryShellCaptionHasItsClassAndSeventeenFrames)
{
    auto names = shellCaptions();
    EXPECT_EQ(names.size(), 60u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(platform::SymbolClasses::find(name), nullptr) << "no class registered";
        const auto* def = library().symbol(name);
        ASSERT_NE(def, nullptr);
        // Sixteen frames serve languages 0 to 15, and the seventeenth is a spare.
        EXPECT_EQ(def->frames, 17);
    }
}

TEST_F(SymbolsTest, ACaptionRestsOnTheFrameOfTheLanguageInUse)
{
    for (int lang : {0, 1, 2, 12, 14, 15}) {
        SCOPED_TRACE("language " + std::to_string(lang));
        // The language has to be set before the clips are made, because a caption chooses its
        // frame at that moment: language 12 rests on frame 13.
        PC::LANGUAGE_GAME = lang;
        for (const auto& name : shellCaptions()) {
            auto c = place(name);
            EXPECT_EQ(c->currentFrame(), lang + 1) << name;
            // One tick would carry a clip that is still playing to the next frame, so an unchanged
            // frame proves the stop.
            ticks(1);
            EXPECT_EQ(c->currentFrame(), lang + 1) << name << " stays stopped";
            EXPECT_FALSE(c->isPlaying()) << name;
        }
    }
}

TEST_F(SymbolsTest, CaptionFramesShowTheirLanguageAndDiffer)
{
    // Frame N holds language N - 1; a Japanese player must not read the English text.
    std::set<std::string> sameAsEnglish;
    for (const auto& name : shellCaptions()) {
        const auto* def = library().symbol(name);
        // The labels are indexed from 0, so language N is entry N and shows on frame N + 1; entry
        // 16 is the spare frame.
        ASSERT_EQ(def->frameLabels.size(), 17u) << name;
        EXPECT_TRUE(def->frameLabels[16].empty()) << name << ": the spare frame shows nothing";
        for (int lang = 1; lang < 16; ++lang) {
            // Equal texts are collected instead of failing at once, since some words really are
            // the same in two languages; the total is limited at the end.
            if (def->frameLabels[static_cast<std::size_t>(lang)] == def->frameLabels[0]) {
                sameAsEnglish.insert(name + "/" + library().languages()[static_cast<std::size_t>(lang)]);
            }
            EXPECT_FALSE(def->frameLabels[static_cast<std::size_t>(lang)].empty()) << name << " " << lang;
        }
        for (int lang : {11, 12, 13, 14, 15}) {   // ru ja ko zh-CN zh-TW write no Latin words of English
            EXPECT_NE(def->frameLabels[static_cast<std::size_t>(lang)], def->frameLabels[0]) << name << " " << lang;
        }
    }
    // A few words are spelled alike in English and another language ("No" in Spanish and Italian).
    EXPECT_LE(sameAsEnglish.size(), 12u);
}

TEST_F(SymbolsTest, TheYellowNoButtonSwitchesLanguageOnFrame1Only)
{
    PC::LANGUAGE_GAME = 3;
    auto yellow = place("btn_main_no_yellow_47");
    EXPECT_EQ(yellow->currentFrame(), 4);
    EXPECT_FALSE(yellow->isPlaying());

    // No other frame stops it: played from frame 2 it runs on; a caption played from 2 stops there.
    yellow->gotoAndPlay(2);
    ticks(1);
    EXPECT_EQ(yellow->currentFrame(), 3);
    auto caption = place("btn_main_no_1276");
    caption->gotoAndPlay(2);
    // The stop on frame 2 runs as part of the jump, which is why the caption rests there before
    // and after the tick.
    EXPECT_EQ(caption->currentFrame(), 2);
    ticks(1);
    EXPECT_EQ(caption->currentFrame(), 2);
}

TEST_F(SymbolsTest, TheLevelLabelKeepsItsNumberAcrossLanguageFrames)
{
    auto label = place("game_lvl_txt2_1089");
    // The reference is kept to show that changing frames reuses the same field object; a rebuilt
    // field would lose the number written into it.
    auto& field = label->textField("level");
    field.text = "27";
    label->gotoAndStop(16);
    EXPECT_EQ(&label->textField("level"), &field);
    EXPECT_EQ(label->textField("level").text, "27");
}

TEST_F(SymbolsTest, ScreensBuiltAgainPlaceNewCaptionsInTheLanguage)
{
    device_.language = "pl";
    resetWorld();
    start();
    // Polish is language 9, which a caption shows on frame 10. The check is repeated after a trip
    // to the select and back, when the main screen has been built anew.
    EXPECT_EQ(frame("startgame.loc_text"), 10);
    ticks(10);
    tap("selectlevel");
    ticks(10);
    tap("returnmain");   // not yet wired: the select is still opening
    ticks(10);
    tap("returnmain");
    ticks(10);
    ASSERT_TRUE(menu().table);
    EXPECT_EQ(frame("startgame.loc_text"), 10);
}

TEST_F(SymbolsTest, StopOnlyInterfaceClipsRestOnFrame1)
{
    const char* clips[] = {"btn_arrow_1134",       "btn_main_scores_icon_8",   "btn_main_scores_icon2_1137",
                           "btn_start_ads_m_1159", "but_hint_1096",            "credits_main_1118",
                           "crown_gp_12",          "crown_gp2_1163",           "facebook_41",
                           "get_btn_gp_appst_1111", "invite_btn_45",           "lang_small_indicate_1105",
                           "lang_table_1127",      "languages_main_1126",      "market_button_27",
                           "menu_betw_m2_66",      "menu_betw_m_compl_2",      "nag_all_bet_1274",
                           "ramka_template_33",    "social_logos_39",          "social_share_all_38",
                           "sound_1093",           "start_but_mm_1106",        "submit_btn_10",
                           "submit_btn22_1162",    "twitter_43",               "view_btn_1138",
                           "view_btn2_1268"};
    for (const char* name : clips) {
        SCOPED_TRACE(name);
        ASSERT_NE(platform::SymbolClasses::find(name), nullptr);
        auto c = place(name);
        // Two ticks are enough to carry a clip off frame 1 if its script does not stop it there.
        ticks(2);
        EXPECT_EQ(c->currentFrame(), 1);
        EXPECT_FALSE(c->isPlaying());
    }
}

TEST_F(SymbolsTest, ScreensStopInterfaceClipsOnTheFramesTheyAskFor)
{
    struct Case {
        const char* clip;
        int frame;
    };
    const Case cases[] = {{"sound_1093", 2},        {"start_but_mm_1106", 2}, {"btn_arrow_1134", 2},
                          {"but_hint_1096", 2},     {"but_hint_1096", 3},     {"menu_betw_m_compl_2", 2},
                          {"nag_all_bet_1274", 6},  {"nag_all_bet_1274", 7},  {"level_ex2_1151", 3},
                          {"credits_main_1118", 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " frame " + std::to_string(c.frame));
        auto clip = place(c.clip);
        // The clip is told to play, not to stop, so that staying put for three ticks can only come
        // from a stop on the target frame itself.
        clip->gotoAndPlay(c.frame);
        ticks(3);
        EXPECT_EQ(clip->currentFrame(), c.frame);
    }
    // Set playing from a frame in between, the panels run on to frame 15 and stop there.
    auto panel = place("languages_main_1126");
    panel->gotoAndPlay(5);
    // Frame 15 is ten frames on from 5, so thirty ticks leave plenty of time to run past it if the
    // stop were missing.
    ticks(30);
    EXPECT_EQ(panel->currentFrame(), 15);
}

TEST_F(SymbolsTest, TheDrivenClipsHoldTheChildrenTheScreensReach)
{
    struct Case {
        const char* clip;
        std::vector<const char*> children;
        int frames;
    };
    const Case cases[] = {
        {"but_hint_1096", {"h_left", "h_left2"}, 3},
        {"menu_betw_m2_66", {"next", "restart", "mainmenu", "but_rate", "levelscore", "totalscore"}, 2},
        {"menu_betw_m_compl_2", {"startgame", "restart", "mainmenu", "but_rate", "levelscore", "totalscore"}, 2},
        {"nag_all_bet_1274", {"but_yes2", "but_no"}, 8},
        {"level_ex1_1148", {"medals"}, 2},
        {"level_ex2_1151", {"medals"}, 3},
    };
    for (const auto& c : cases) {
        auto clip = place(c.clip);
        for (int f = 1; f <= c.frames; ++f) {
            // Each frame is visited because a child may be placed on some frames and not on
            // others, and a screen looking it up by name would then get null.
            clip->gotoAndStop(f);
            for (const char* child : c.children) {
                EXPECT_NE(clip->getChildByName(child), nullptr) << c.clip << " frame " << f << " lacks " << child;
            }
        }
    }
}

TEST_F(SymbolsTest, FadesPlayTheirTenFramesOnceAndHoldTheLast)
{
    for (const char* name : {"fade_in", "fade_out"}) {
        SCOPED_TRACE(name);
        auto fade = place(name);
        EXPECT_EQ(fade->currentFrame(), 1);
        // Nine ticks lead from frame 1 to frame 10; the five after them would wrap a looping clip
        // round to the start.
        ticks(9);
        EXPECT_EQ(fade->currentFrame(), 10);
        ticks(5);
        EXPECT_EQ(fade->currentFrame(), 10);
        EXPECT_FALSE(fade->isPlaying());
    }
}

TEST_F(SymbolsTest, FadeInTakesEveryPressAndFadeOutLetsThemThrough)
{
    auto& stage = platform::Runtime::get().stage();
    auto fade = place("fade_in");
    for (auto [x, y] : {std::pair{1.0, 1.0}, {512.0, 384.0}, {1020.0, 760.0}}) {
        auto* hit = platform::Runtime::get().hitTarget(x, y);
        ASSERT_NE(hit, nullptr);
        // The hit may be a shape inside the fade and not the fade itself, so the test asks whether
        // the fade contains it.
        EXPECT_TRUE(fade->contains(*hit)) << "at " << x << ", " << y;
    }
    // If the first fade stayed on the stage it would go on taking presses and hide what fade_out
    // does.
    stage.removeChild(*fade);
    auto open = place("fade_out");
    for (int f = 1; f <= 10; ++f) {
        // The game was not started, so no other object lies under this point and null means that
        // the fade let the press through.
        EXPECT_EQ(platform::Runtime::get().hitTarget(512, 384), nullptr) << "frame " << f;
        ticks(1);
    }
}

TEST_F(SymbolsTest, ExtraPositionClipsMakeTheirFieldSilentOnEveryScriptedFrame)
{
    auto ex1 = std::dynamic_pointer_cast<level_ex1_1148>(place("level_ex1_1148"));
    ASSERT_TRUE(ex1);
    auto& medals = ex1->textField("medals");
    auto first = medals.accessibilityProperties;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->silent);

    // Going to a scripted frame gives the field a new properties object, even on a return to a
    // frame seen before; the comparisons below are of identity, not content.
    ex1->gotoAndStop(2);
    auto second = medals.accessibilityProperties;
    ex1->gotoAndStop(1);
    auto third = medals.accessibilityProperties;
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(second->silent);
    EXPECT_TRUE(third->silent);

    // The same setter twice in a row makes one properties object.
    ex1->setAcc_medals_level_ex1_Layer6_0();
    EXPECT_EQ(medals.accessibilityProperties, third);

    auto ex2 = std::dynamic_pointer_cast<level_ex2_1151>(place("level_ex2_1151"));
    ASSERT_TRUE(ex2);
    auto& medals2 = ex2->textField("medals");
    auto p1 = medals2.accessibilityProperties;
    ex2->gotoAndStop(3);
    EXPECT_NE(medals2.accessibilityProperties, p1);
    EXPECT_TRUE(medals2.accessibilityProperties->silent);
    auto p3 = medals2.accessibilityProperties;
    ex2->setAcc_medals_level_ex2_Layer5_2();
    EXPECT_EQ(medals2.accessibilityProperties, p3);
    // A field with no entry gets its properties at the next setter call, whatever frame that is.
    medals2.accessibilityProperties = nullptr;
    // With both the dictionary and the field's properties emptied, an object found afterwards can
    // only have been made by this setter call.
    ex2->setAccDict = {};
    ex2->setAcc_medals_level_ex2_Layer5_2();
    ASSERT_TRUE(medals2.accessibilityProperties);
    EXPECT_TRUE(medals2.accessibilityProperties->silent);
}

} // namespace
} // namespace shell_test
