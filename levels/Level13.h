#pragma once
// Position 9: the talent show. Every singer's act ends with the juror of that singer turning away (the fail);
// the man in the hall sings, all three jurors turn, and one more tap anywhere on the scene wins. The jurors
// only smile when tapped. Hides key 3.
#include "levels/AllLevels.h"

class Level13 : public AllLevels {
public:
    explicit Level13(platform::DisplayObjectContainer* container);

private:
    Zones zones() override;
    Checkpoints checkpoints() override;

    void clickJur1(platform::MouseEvent& e);
    void clickJur2(platform::MouseEvent& e);
    void clickJur3(platform::MouseEvent& e);
    void click1(platform::MouseEvent& e);
    void click2(platform::MouseEvent& e);
    void click3(platform::MouseEvent& e);
    void START_ARTIST();
    void clickS(platform::MouseEvent& e);
    void clickVokalo(platform::MouseEvent& e);
    void clickFinish(platform::MouseEvent& e);

    // The juror who smiles at a tap: juri1-juri3, with the counter value his smile starts from.
    void jurorSmiles(int juror, int start);
    // The juror of the chosen singer.
    platform::MovieClip& jurorOfSinger() const;
};
