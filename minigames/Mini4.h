#pragma once
// The dig game: a grid of 4 rows by 6 columns hides traps, treasures and empty ground. The shovel digs the third
// cell of the top row; then the game offers the cell below the one dug last and its covered neighbours, and the
// player digs one of them. A trap, or no cell left to offer, ends the round, which pays its treasures as a
// score round.
#include "minigames/AllMini.h"

#include <array>
#include <vector>

class Mini4 : public AllMini {
public:
    explicit Mini4(platform::DisplayObjectContainer* container);

    // Traps, treasures and a treasure's value, by difficulty - 1.
    static constexpr std::array<int, 4> STONE_ARR{2, 3, 4, 5};
    static constexpr std::array<int, 4> TREASURE_ARR{7, 8, 9, 10};
    static constexpr std::array<int, 4> TR_COST{3, 5, 7, 10};
    static constexpr int kCells = 24;
    static constexpr int kColumns = 6;

    // What a cell holds.
    enum Content { DUG = 0, EMPTY = 1, TRAP = 2, TREASURE = 3 };

protected:
    void REAL_START_MINIGAME() override;
    void TRY_AGAIN_MINIGAME() override;
    void RESET_RESULTS() override;
    void cleanUpBeforeRemoving() override;

private:
    Listeners listeners() override;

    void SOZDANIE_ELEMENTOV();
    void clickLopata(platform::MouseEvent& e);
    void render1(platform::Event& e);
    void raskopka(platform::MouseEvent& e);
    void TEST_SOSEDEY();
    void CLICK_ELEMENT(int n);
    // The end of a dig that leaves the round going: the counter rests and the next cells are offered.
    void offerNext();
    void SOUND_KOP();
    void SOUND_SMEH();
    void SOUND_TREASURE();

    // The Gnorp watching the dig.
    platform::MovieClip& watcher() const;
    // Cell i (0 to 23) of the grid, row by row: r1c1 ... r1c6, r2c1 ... r4c6.
    platform::MovieClip& cell(int i) const;

    std::vector<int> _arrChisel;
    int CURRENT_JACH = 0;
    std::vector<int> SOSEDI;
    // The sequences after a dig, named by the value before the frame's step.
    const CheckpointTable dig_;
};
