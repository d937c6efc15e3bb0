// The in-level overlay: hint stock, keys counter, position label, sound switch, and its fades.
#include "RoadFixture.h"

namespace shell_test {
namespace {

using PC = PhisicConstants;

class OverlayTest : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        auto a = savedArray();
        a[0] = 10;
        writeStore(a);
    }
    // Plays position 2 with the given hint stock, past the opening fade.
    LevelLog& playWithStock(int stock)
    {
        auto& log = standInAt(2);
        start();
        PC::HINTS_INT = stock;
        play(2);
        pastOpeningFade();
        return log;
    }
    platform::MovieClip& hintButton() const { return overlayChild("hint").asClip(); }
    std::string hintText(const char* field) const { return hintButton().textField(field).text; }
    void pressHint() { tapOn(hintButton()); }
};

TEST_F(OverlayTest, TheHintButtonShowsTheStockAndSpendsItBelowOneHundred)
{
    struct Case {
        int stock;
        int frame;          // shown at the build
        const char* text;   // in both texts ("" when not written)
        int after;          // stock after one hint
        int frameAfter;
        int saves;          // saves the hint made
    };
    for (const Case c : {Case{100, 1, "100", 100, 1, 0}, Case{101, 3, "", 101, 3, 0}, Case{1000, 3, "", 1000, 3, 0},
                         Case{5, 1, "5", 4, 1, 1}, Case{1, 1, "1", 0, 2, 1}}) {
        SCOPED_TRACE(c.stock);
        resetWorld();
        auto& log = playWithStock(c.stock);
        EXPECT_EQ(hintButton().currentFrame(), c.frame);
        EXPECT_EQ(hintText("h_left"), c.text);
        EXPECT_EQ(hintText("h_left2"), c.text);
        clearTrace();
        pressHint();
        EXPECT_EQ(log.hints, 1);
        EXPECT_TRUE(PC::HINTS_BOO);
        EXPECT_EQ(PC::HINTS_INT, c.after);
        EXPECT_EQ(hintButton().currentFrame(), c.frameAfter);
        EXPECT_EQ(static_cast<int>(saves().size()), c.saves);
        if (c.saves) {
            EXPECT_EQ(saves().back()[1], c.after);
        }
        EXPECT_EQ(sounds("PLAY", 91), 1);
    }
}

TEST_F(OverlayTest, AnEmptyStockShowsZeroAndRefusesHints)
{
    auto& log = playWithStock(1);
    pressHint();
    EXPECT_EQ(hintText("h_left"), "0");
    EXPECT_EQ(hintText("h_left2"), "0");
    PC::HINTS_BOO = false;   // the level reached its next step
    clearTrace();
    pressHint();
    EXPECT_EQ(log.hints, 1);
    EXPECT_EQ(PC::HINTS_INT, 0);
    EXPECT_EQ(sounds("PLAY", 91), 0);
    EXPECT_TRUE(saves().empty());
}

TEST_F(OverlayTest, ASecondHintWaitsForTheNextStep)
{
    auto& log = playWithStock(50);
    pressHint();
    pressHint();
    EXPECT_EQ(log.hints, 1);
    EXPECT_EQ(PC::HINTS_INT, 49);
    PC::HINTS_BOO = false;
    pressHint();
    EXPECT_EQ(log.hints, 2);
    EXPECT_EQ(PC::HINTS_INT, 48);
}

TEST_F(OverlayTest, ALevelStartReleasesTheHintLock)
{
    standInAt(2);
    start();
    PC::HINTS_BOO = true;
    play(2);
    EXPECT_FALSE(PC::HINTS_BOO);
}

TEST_F(OverlayTest, TheKeysCounterAndThePositionLabelReadTheStateAtTheBuild)
{
    auto a = savedArray();
    a[0] = 40;
    for (int k = 0; k < 10; ++k) a[static_cast<std::size_t>(45 + k)] = 1;
    writeStore(a);
    standInAt(41);
    play(41);
    EXPECT_EQ(text("medals"), "10/10");
    EXPECT_EQ(text("lvl_show.level"), "41");
    EXPECT_EQ(overlay().menu->currentFrame(), 2);
    // Screen readers skip the counter on the frame shown.
    auto& medals = overlayChild("medals");
    ASSERT_TRUE(medals.accessibilityProperties);
    EXPECT_TRUE(medals.accessibilityProperties->silent);
}

TEST_F(OverlayTest, TheSoundSwitchTogglesAndTheNextOverlayShowsTheStateInForce)
{
    auto& sound = [&]() -> platform::MovieClip& {
        playWithStock(1000);
        return overlayChild("sound").asClip();
    }();
    EXPECT_EQ(sound.currentFrame(), 1);
    clearTrace();
    tapOn(sound);
    EXPECT_FALSE(PC::SOUND);
    EXPECT_EQ(sound.currentFrame(), 2);
    EXPECT_GE(lineOf("snd", "CHANGE_SOUND"), 0);
    EXPECT_EQ(lineOf("snd", "PLAY"), -1) << "the switch itself makes no sound";
    tapOn(sound);
    tapOn(sound);
    EXPECT_FALSE(PC::SOUND);

    // The next level's overlay is a fresh clip that reads the switch again.
    level().dispatchEvent(AllEvents(AllEvents::LOOSE));
    tapOn(intermissionChild("between_fly.restart"));
    ticks(15);
    EXPECT_EQ(overlayChild("sound").asClip().currentFrame(), 2);
}

// Both fades share one counter: a press on the menu button during the opening fade would start a closing
// fade that is counted down twice a frame and could pass its end, leaving the game under the fade.
TEST_F(OverlayTest, TheMenuAndHintButtonsIgnorePressesWhileAFadeRuns)
{
    auto& log = standInAt(2);
    play(2);
    ticks(3);
    ASSERT_TRUE(overlay()._fades);
    tapOn(overlayChild("returnmain"));
    tapOn(overlayChild("hint"));
    EXPECT_EQ(count(AllEvents::GO_TO_MENU), 0);
    EXPECT_FALSE(PC::GOTOMAIN);
    EXPECT_EQ(log.hints, 0);
    ticks(7);
    EXPECT_EQ(overlay()._fades, nullptr) << "the opening fade ends on its 10th frame";

    // During a closing fade (here after a fail and restart) the menu button cannot turn the restart into a
    // return to the menu, even when a press gets through to it.
    level().dispatchEvent(AllEvents(AllEvents::LOOSE));
    tapOn(intermissionChild("between_fly.restart"));
    ticks(2);
    platform::MouseEvent press(platform::MouseEvent::MOUSE_DOWN, 0, 0);
    overlay().clickMenu(press);
    EXPECT_FALSE(PC::GOTOMAIN);
    EXPECT_EQ(ticksUntilEvent(AllEvents::RESTART_LEVEL, 40), 13);
    EXPECT_EQ(log.built, 2);
    EXPECT_FALSE(document_->_main_BOO_for_submit);
}

TEST_F(OverlayTest, AClosingFadeAskedForDuringTheOpeningFadeStillEndsOnItsFifteenthFrame)
{
    standInAt(2);
    play(2);
    ticks(4);
    overlay().ZATEM_IN_PROMEZ();
    int ends = 0;
    overlay().addEventListener(AllEvents::RESTART_LEVEL, platform::ListenerKey::tagged(this, 1),
                               [&](platform::Event&) { ++ends; });
    ticks(14);
    EXPECT_EQ(ends, 0);
    ticks(1);
    EXPECT_EQ(ends, 1);
    ticks(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(overlay()._fades, nullptr);
}

}  // namespace
}  // namespace shell_test
