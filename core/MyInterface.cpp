#include "core/MyInterface.h"

#include "core/PhisicConstants.h"
#include "core/Settings.h"

#include <cctype>
#include <string>

std::unique_ptr<platform::GameCenterController> MyInterface::gcController;

namespace {

bool isTablet()
{
    int x = platform::Capabilities::screenResolutionX();
    return x == 1024 || x == 2048 || x == 2732;
}

const char* bannerSize() { return isTablet() ? platform::Admob::IPAD_PORTRAIT : platform::Admob::BANNER; }

} // namespace

platform::Admob& MyInterface::admob() { return platform::Admob::getInstance(); }

void MyInterface::createAD()
{
    if (isTablet()) {
        platform::trace("xxx");
        admob().setKeys(GNORP_AD_BANNER_TABLET, GNORP_AD_INTERSTITIAL);
        admob().showBanner(platform::Admob::IPAD_PORTRAIT, platform::AdmobPosition::BOTTOM_CENTER);
    } else {
        platform::trace("xxxhhahah");
        admob().setKeys(GNORP_AD_BANNER_PHONE, GNORP_AD_INTERSTITIAL);
        admob().showBanner(platform::Admob::BANNER, platform::AdmobPosition::BOTTOM_CENTER);
    }
}

void MyInterface::hideAdmob(int m)
{
    if (m == 1) {
        admob().showBanner(bannerSize(), platform::AdmobPosition::BOTTOM_CENTER);
    } else {
        admob().hideBanner();
    }
}

void MyInterface::showAdmobFull(int m)
{
    if (m == 1) {
        // The banner stays off after an interstitial until the next level, mini-game or menu turns it on.
        hideAdmob(0);
        admob().showInterstitial();
    } else {
        hideAdmob(1);
        admob().cacheInterstitial();
    }
}

void MyInterface::GameCenterSurpper()
{
    if (!platform::GameCenterController::isSupported()) return;
    gcController = std::make_unique<platform::GameCenterController>();
    if (gcController->authenticated()) return;
    gcController->authenticate();
}

void MyInterface::SubCenterScore(int score)
{
    if (!gcController) return;
    gcController->submitScore(score, GNORP_LEADERBOARD, 0);
}

void MyInterface::ShowCenterRank()
{
    if (!gcController) return;
    gcController->showLeaderboardView(GNORP_LEADERBOARD);
}

void MyInterface::CanopenUrlTest() { PhisicConstants::HAS_CROSS = platform::CanOpenUrl::canOpen(GNORP_CROSS_SCHEME); }

void MyInterface::goCom(const std::string&)
{
    int v = iosVersion();
    // The store's review page opens directly only on the old systems; later ones go to the app page.
    const char* url = (v >= 1 && v <= 6) ? GNORP_REVIEW_URL : GNORP_STORE_URL;
    platform::navigateToURL(platform::URLRequest(url));
}

int MyInterface::iosVersion()
{
    std::string os;
    for (char ch : platform::Capabilities::os()) {
        if (ch != ' ') os += ch;
    }
    if (os.find("iPhone") == std::string::npos) return 0;
    // "iPhoneOS" takes the first eight characters; the major version follows, up to its first dot. All its
    // digits count, so a version 10 or later is not taken for version 1.
    int v = 0;
    for (std::size_t i = 8; i < os.size() && i < 8 + 6; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(os[i]))) break;
        v = v * 10 + (os[i] - '0');
    }
    return v;
}

void MyInterface::resetDefaults() { gcController.reset(); }
