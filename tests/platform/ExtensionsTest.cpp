// The device extension stand-ins: state they keep, what they answer and the trace line of every call.
#include "platform/Extensions.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform;

namespace {

// Each test boots a fresh runtime through start() with chosen device settings, makes the extension
// calls, then checks the state they keep and, in lines, what they traced. start() also empties
// lines, so a test can go through several devices and judge only the last one's trace.
class ExtensionsTest : public ::testing::Test {
protected:
    void start(DeviceSettings device = {})
    {
        Runtime& rt = Runtime::reset({}, std::move(device));
        // Cleared after the reset, so whatever an earlier sink caught up to then is dropped too.
        lines.clear();
        rt.trace().setSink([this](const TraceObject& line) {
            // The line arrives const, so "f" is erased from a copy; the tests compare whole
            // objects and their expected lines leave that key out.
            TraceObject l = line;
            l.erase("f");
            lines.push_back(l);
        });
    }
    // The sink captures this fixture, so the reset comes while lines still exists.
    void TearDown() override { Runtime::reset(); }
    std::vector<TraceObject> lines;
};

TEST_F(ExtensionsTest, AdmobKeepsStateAndTracesEachCall)
{
    start();
    Admob& ad = Admob::getInstance();
    EXPECT_EQ(&ad, &Runtime::get().admob());
    ad.setKeys("unit-b", "unit-i");
    ad.showBanner(Admob::BANNER, AdmobPosition::BOTTOM_CENTER);
    EXPECT_TRUE(ad.state().bannerShown);
    EXPECT_EQ(ad.state().bannerSize, "BANNER");
    ad.hideBanner();
    EXPECT_FALSE(ad.state().bannerShown);
    ad.showInterstitial();   // nothing cached yet
    EXPECT_FALSE(ad.state().interstitialShown);
    ad.cacheInterstitial();
    ad.showInterstitial();
    EXPECT_TRUE(ad.state().interstitialShown);
    EXPECT_FALSE(ad.state().interstitialCached) << "an interstitial is shown once";
    ad.closeInterstitial();
    EXPECT_FALSE(ad.state().interstitialShown);
    // Two calls to showInterstitial() count as one: the call with nothing cached is not counted.
    EXPECT_EQ(ad.state().interstitialsShown, 1);

    // The refused show is traced as well, and "cached" tells the state before the call: true for
    // the second show, although that show uses the cached one up.
    const std::vector<TraceObject> want{
        {{"ad", "setKeys"}, {"banner", "unit-b"}, {"interstitial", "unit-i"}},
        {{"ad", "showBanner"}, {"size", "BANNER"}, {"position", "BOTTOM_CENTER"}},
        {{"ad", "hideBanner"}},
        {{"ad", "showInterstitial"}, {"cached", false}},
        {{"ad", "cacheInterstitial"}},
        {{"ad", "showInterstitial"}, {"cached", true}},
        {{"ad", "closeInterstitial"}},
    };
    EXPECT_EQ(lines, want);

    // ad was taken from the runtime before this reset, so the checks below ask getInstance()
    // again.
    start();
    EXPECT_FALSE(Admob::getInstance().state().bannerShown) << "a reset clears the extension";
    EXPECT_EQ(Admob::getInstance().state().interstitialsShown, 0);
}

TEST_F(ExtensionsTest, GameCenterFollowsTheDeviceSettings)
{
    DeviceSettings unsupported;
    unsupported.gameCenterSupported = false;
    start(unsupported);
    EXPECT_FALSE(GameCenterController::isSupported());
    GameCenterController off;
    off.authenticate();
    EXPECT_FALSE(off.authenticated());
    off.submitScore(1200, "fizzmopRank");
    EXPECT_TRUE(GameCenterController::submitted().empty());

    DeviceSettings signedIn;
    signedIn.gameCenterAuthenticated = true;
    start(signedIn);
    // A new controller reads as signed in without any authenticate() call.
    EXPECT_TRUE(GameCenterController().authenticated());

    start();
    GameCenterController gc;
    EXPECT_FALSE(gc.authenticated());
    gc.submitScore(5, "fizzmopRank");
    EXPECT_TRUE(GameCenterController::submitted().empty()) << "nothing is sent before sign-in";
    gc.authenticate();
    EXPECT_TRUE(GameCenterController().authenticated()) << "one Game Center per device, shared by controllers";
    gc.submitScore(1200, "fizzmopRank", 0);
    gc.showLeaderboardView("fizzmopRank");
    ASSERT_EQ(GameCenterController::submitted().size(), 1u);
    EXPECT_EQ(GameCenterController::submitted()[0].score, 1200);
    EXPECT_TRUE(GameCenterController::leaderboardShown());
    // Only calls since the last start() appear, and queries such as authenticated() and
    // submitted() add no line.
    const std::vector<TraceObject> want{
        {{"gc", "submitScore"}, {"score", 5}, {"leaderboard", "fizzmopRank"}, {"accepted", false}},
        {{"gc", "authenticate"}, {"authenticated", true}},
        {{"gc", "submitScore"}, {"score", 1200}, {"leaderboard", "fizzmopRank"}, {"accepted", true}},
        {{"gc", "showLeaderboard"}, {"leaderboard", "fizzmopRank"}, {"shown", true}},
    };
    EXPECT_EQ(lines, want);
}

TEST_F(ExtensionsTest, CanOpenAnswersByInstalledScheme)
{
    DeviceSettings device;
    device.installedSchemes = {"qvxr://", "Fizz:"};
    start(device);
    const struct { const char* url; bool result; } cases[] = {
        {"qvxr://", true}, {"qvxr://open/level?x=1", true}, {"QVXR://", true}, {"fizz://x", true},
        {"qvxk://", false}, {"qvx://", false}, {"qvxr", false}, {"", false}, {"://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        lines.clear();
        EXPECT_EQ(CanOpenUrl::canOpen(c.url), c.result);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], (TraceObject{{"probe", c.url}, {"result", c.result}}));
    }
}

} // namespace
