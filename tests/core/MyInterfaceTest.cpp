/*
 * Runs the ad, rating, link, leaderboard and installed-app calls against a simulated device. Where
 * the device matters, a test fills in its settings, hands them to resetWorld, makes the static
 * calls, and then reads the service state, the collected trace lines or the opened URLs. The reset
 * has to come before the calls, because it replaces the runtime and empties both lists. Loops over
 * devices therefore reset in each round, so that one case can't satisfy or spoil the next.
 */
#include "CoreFixture.h"

#include "core/Settings.h"

#include <nlohmann/json.hpp>

using coretest::CoreTest;
using platform::TraceObject;

namespace {

// Sets only the width and the system string and leaves the other settings at their defaults. Tests
// that need more change the returned value before passing it to resetWorld.
platform::DeviceSettings deviceWith(int width, std::string os = "iPhone OS 9.3 iPhone8,1")
{
    platform::DeviceSettings d;
    d.screenResolutionX = width;
    d.os = std::move(os);
    return d;
}

} // namespace

TEST_F(CoreTest, AdvertisingStartsWithTheBannerOfTheDeviceKind)
{
    struct Case {
        int width;
        const char* size;
        const char* unit;
        const char* traceLine;
    };
    // The tablet banner goes to exact widths, not to a range: 1536 lies between two tablet widths
    // and 2049 is one above another, yet both get the phone banner.
    const Case cases[] = {
        {1024, platform::Admob::IPAD_PORTRAIT, GNORP_AD_BANNER_TABLET, "xxx"},
        {2048, platform::Admob::IPAD_PORTRAIT, GNORP_AD_BANNER_TABLET, "xxx"},
        {2732, platform::Admob::IPAD_PORTRAIT, GNORP_AD_BANNER_TABLET, "xxx"},
        {1536, platform::Admob::BANNER, GNORP_AD_BANNER_PHONE, "xxxhhahah"},
        {750, platform::Admob::BANNER, GNORP_AD_BANNER_PHONE, "xxxhhahah"},
        {2049, platform::Admob::BANNER, GNORP_AD_BANNER_PHONE, "xxxhhahah"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        resetWorld(deviceWith(c.width));
        MyInterface::createAD();
        const auto& ad = MyInterface::admob().state();
        EXPECT_TRUE(ad.bannerShown);
        EXPECT_EQ(ad.bannerSize, c.size);
        EXPECT_EQ(ad.bannerPosition, platform::AdmobPosition::BOTTOM_CENTER);
        EXPECT_EQ(ad.bannerUnit, c.unit);
        EXPECT_EQ(ad.interstitialUnit, GNORP_AD_INTERSTITIAL);
        // Comparing the whole list also proves that createAD wrote just one such line since the
        // reset.
        EXPECT_EQ(linesWith("trace"), (std::vector<TraceObject>{{{"trace", c.traceLine}}}));

        // The banner comes back in the same size; any other mode hides it.
        MyInterface::hideAdmob(0);
        EXPECT_FALSE(MyInterface::admob().state().bannerShown);
        // Despite the function's name, mode 1 shows the banner.
        MyInterface::hideAdmob(1);
        EXPECT_TRUE(MyInterface::admob().state().bannerShown);
        EXPECT_EQ(MyInterface::admob().state().bannerSize, c.size);
    }
}

TEST_F(CoreTest, InterstitialModeOneHidesTheBannerFirstAndModeZeroShowsItAndCaches)
{
    MyInterface::createAD();
    MyInterface::showAdmobFull(0);
    EXPECT_TRUE(MyInterface::admob().state().bannerShown);
    EXPECT_TRUE(MyInterface::admob().state().interstitialCached);

    // Drops the lines of the setup and of mode 0, so the two counted below come from mode 1 alone.
    lines.clear();
    MyInterface::showAdmobFull(1);
    EXPECT_FALSE(MyInterface::admob().state().bannerShown);
    EXPECT_EQ(MyInterface::admob().state().interstitialsShown, 1);
    auto ad = linesWith("ad");
    ASSERT_EQ(ad.size(), 2u);
    // find returns npos when the text is absent, so "less than npos" means it was found. The order
    // of the two lines proves that the banner goes before the interstitial appears.
    EXPECT_LT(ad[0].dump().find("hide"), std::string::npos) << ad[0].dump();
    // The first letter is left out so that either capitalisation matches.
    EXPECT_LT(ad[1].dump().find("nterstitial"), std::string::npos) << ad[1].dump();
}

TEST_F(CoreTest, RatingLinkOpensTheReviewPageOnlyForSystemVersionsOneToSix)
{
    struct Case {
        const char* os;
        int version;
        const char* url;
    };
    // The version is the whole number before the first dot, so "10.3.1" gives 10 and "16" needs no
    // dot. Text without a readable iPhone version gives 0, which lies outside one to six and so
    // leads to the store page.
    const Case cases[] = {
        {"iPhone OS 6.1.3 iPhone5,2", 6, GNORP_REVIEW_URL},
        {"iPhone OS 1.0 iPhone1,1", 1, GNORP_REVIEW_URL},
        {"iPhone OS 7.0 iPhone6,1", 7, GNORP_STORE_URL},
        {"iPhone OS 9.3 iPhone8,1", 9, GNORP_STORE_URL},
        {"iPhone OS 10.3.1 iPhone9,1", 10, GNORP_STORE_URL},   // not read as 1
        {"iPhone OS 16 iPhone15,2", 16, GNORP_STORE_URL},
        {"iPhone OS x.1 iPhone1,1", 0, GNORP_STORE_URL},
        {"Mac OS X 10.9", 0, GNORP_STORE_URL},
        {"", 0, GNORP_STORE_URL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        resetWorld(deviceWith(750, c.os));
        EXPECT_EQ(MyInterface::iosVersion(), c.version);
        // The argument has no say in the result: the expected address follows from the version
        // alone.
        MyInterface::goCom("ignored");
        EXPECT_EQ(urls, (std::vector<std::string>{c.url}));
    }
}

TEST_F(CoreTest, StoreLinksOpenTheirSettings)
{
    const std::pair<void (*)(), const char*> links[] = {
        {&PhisicConstants::moreGames_fun, GNORP_MOREGAMES_URL},
        {&PhisicConstants::MAIN_QVXK, GNORP_SIBLING_A_URL},
        {&PhisicConstants::MAIN_QVXR, GNORP_SIBLING_B_URL},
        {&PhisicConstants::CROSSPROMO_LINK, GNORP_SIBLING_B_URL},
    };
    // The URL list is emptied for each link but the trace is not, so the four links add up to the
    // four "url" lines checked after the loop. Two of them share one address, which is why each is
    // checked separately.
    for (auto [link, url] : links) {
        urls.clear();
        link();
        EXPECT_EQ(urls, (std::vector<std::string>{url}));
    }
    EXPECT_EQ(linesWith("url").size(), 4u);
    EXPECT_FALSE(PhisicConstants::BOO_CROSS) << "a link sets no flag itself";
}

TEST_F(CoreTest, GameCenterDoesNothingWhenUnsupported)
{
    auto device = deviceWith(750);
    device.gameCenterSupported = false;
    resetWorld(device);
    MyInterface::GameCenterSurpper();
    // The controller stays null on such a device, so the score and ranking calls that follow must
    // cope without one.
    EXPECT_EQ(MyInterface::gcController, nullptr);
    MyInterface::SubCenterScore(9000);
    MyInterface::ShowCenterRank();
    EXPECT_TRUE(platform::GameCenterController::submitted().empty());
    EXPECT_FALSE(platform::GameCenterController::leaderboardShown());
}

TEST_F(CoreTest, GameCenterSignsInWhenNeededAndUsesTheLeaderboard)
{
    // Both rounds must end authenticated, but only the one that starts signed out may trace a
    // sign-in request.
    for (bool signedIn : {false, true}) {
        auto device = deviceWith(750);
        device.gameCenterAuthenticated = signedIn;
        resetWorld(device);
        MyInterface::GameCenterSurpper();
        ASSERT_NE(MyInterface::gcController, nullptr);
        EXPECT_TRUE(MyInterface::gcController->authenticated());
        auto gc = linesWith("gc");
        bool askedToSignIn = std::any_of(gc.begin(), gc.end(), [](const TraceObject& o) {
            return o.dump().find("authenticate") != std::string::npos;
        });
        EXPECT_EQ(askedToSignIn, !signedIn);
    }
    // Continues in the world of the last round, where the player was signed in from the start.
    MyInterface::SubCenterScore(12345);
    MyInterface::ShowCenterRank();
    ASSERT_EQ(platform::GameCenterController::submitted().size(), 1u);
    EXPECT_EQ(platform::GameCenterController::submitted()[0].score, 12345);
    EXPECT_EQ(platform::GameCenterController::submitted()[0].leaderboard, "fizzmopRank");
    EXPECT_TRUE(platform::GameCenterController::leaderboardShown());
}

TEST_F(CoreTest, SchemeProbesAnswerWhetherTheAppsAreInstalled)
{
    for (bool installed : {false, true}) {
        auto device = deviceWith(750);
        if (installed) device.installedSchemes = {GNORP_CROSS_SCHEME, "qvxr://"};
        resetWorld(device);
        MyInterface::CanopenUrlTest();
        EXPECT_EQ(PhisicConstants::HAS_CROSS, installed);
        // Turns the field to the opposite of the right answer, so DOWNLOAD_SECOND can't pass by
        // returning it. In the installed round the field is false while the probe must still
        // answer true, and the field must remain false afterwards.
        PhisicConstants::HAS_CROSS = !installed;
        EXPECT_EQ(PhisicConstants::DOWNLOAD_SECOND(), installed);
        EXPECT_EQ(PhisicConstants::HAS_CROSS, !installed) << "the sibling probe changes no field";
    }
    // Ties the literal scheme installed above to the configured one; if the setting changed, this
    // line would show why the probe no longer finds the app.
    EXPECT_STREQ(GNORP_SIBLING_B_SCHEME, "qvxr://");
}
