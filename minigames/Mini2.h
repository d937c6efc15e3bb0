#pragma once
// The hold game: the player holds the hero to make it act; every frame of action fills the meter, and a full
// meter wins a fixed reward. As many bystanders as the difficulty take part and now and then turn to look for
// 50 frames: a press while one looks, or one turning round while the hero acts, loses the round.
#include "minigames/AllMini.h"

#include <array>
#include <vector>

class Mini2 : public AllMini {
public:
    explicit Mini2(platform::DisplayObjectContainer* container);

    static constexpr std::array<int, 5> _arrTIME{0, 400, 480, 560, 640};
    static constexpr int MAXPERDESH = 200;
    static constexpr std::array<int, 5> GNORP_ARRAY{0, 25, 50, 75, 100};

protected:
    void TRY_AGAIN_MINIGAME() override;
    void RESET_RESULTS() override;
    void REAL_START_MINIGAME() override;
    void cleanUpBeforeRemoving() override;

private:
    Listeners listeners() override;

    void upping(platform::MouseEvent& e);
    void STOP_PERDESH();
    void clickHer(platform::MouseEvent& e);
    void TEST_POVERNUT(bool turned);
    void render1(platform::Event& e);
    void CHANGE_PERDOMER();
    void render2(platform::Event& e);
    void CHANGE_TIME_FOR_PEOPLE(int i);
    void NABOR_LUDEY();
    void DOBAVILI_CHELA();
    void SIMPLE_PERDESH_SOUND();
    void MEGA_PERDESH_SOUND();
    void SMEH_GEROYA();
    void ZADYH_PEOPLE();
    void ANGRY_SOUND();
    void everyBystander(int firstSound, int frame);
    // The outro handler takes over from the round's handlers.
    void startOutro();

    platform::MovieClip& action() const { return mg().clip("action"); }
    platform::MovieClip& her() const { return action().clip("her"); }
    // Bystander n (1 to 5), chel1-chel5.
    platform::MovieClip& bystander(int n) const;

    // Bystanders by number: those not taking part, and those taking part in pick order.
    std::vector<int> _arrVybor;
    std::vector<int> _arrLudi;
    std::vector<int> _Ludi_int;   // their look timers
    int perdesh = 0;
    bool PERDIT_BOO = false;
    // The outros: the win from 0, the loss from 1000 or 1001, named by the value after the step.
    const CheckpointTable outro_;
};
