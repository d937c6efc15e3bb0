#pragma once
// The game's facade over the device: advertising, Game Center, the URL-scheme probe, the rating link and
// the device facts they need. Static functions only; every call is fire-and-forget.
#include "platform/Platform.h"

#include <memory>
#include <string>

class MyInterface {
public:
    MyInterface() = delete;

    // The one advertising object. A function rather than a stored reference: the runtime that owns it is
    // replaced between test runs.
    static platform::Admob& admob();
    // Null until GameCenterSurpper creates it; stays null when Game Center is not supported.
    static std::unique_ptr<platform::GameCenterController> gcController;

    static void createAD();
    static void showAdmobFull(int m);
    static void hideAdmob(int m);
    static void GameCenterSurpper();
    static void SubCenterScore(int score);
    static void ShowCenterRank();
    static void CanopenUrlTest();
    static void goCom(const std::string& ignored = {});
    static int iosVersion();

    // ---- not game rules: tests and repeated runs -----------------------------------------------------
    static void resetDefaults();
};
