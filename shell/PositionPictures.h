#pragma once
// Says that a play position is about to start (when the fade that leads to it begins): its scene and the
// in-level overlay show on its first frame, so their pictures are made meanwhile. The main menu and the
// document both start positions; a position outside the chain announces nothing.
void preparePositionPictures(int position);
