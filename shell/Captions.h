#pragma once
// Caption symbols: one frame per interface language (in the order of LANG_ARR) and a spare last frame. A
// caption moves itself to the language in use when a timeline places it.
#include <initializer_list>

// Registers each name as a caption class. Returns true so it can initialise a static:
//   [[maybe_unused]] static const bool captions = registerLanguageCaptions({"well_done_text_1181"});
bool registerLanguageCaptions(std::initializer_list<const char*> names);
