#pragma once
// Every sound of the game by name: its class, in the namespace of its table. The value is the sound's number
// in that table (core/Sounds.def), which is what the `Zvuki` calls take:
//
//   Zvuki::PLAY_PROMO(promo::s05_fall);        // one-shot effects
//   Zvuki::PLAY(ui::gui_locked);               // interface effects
//   Zvuki::CHANGE_FON_MUSIC(music::s02_fon);   // the music channel
//   Zvuki::GAME_DOP_CH(loop::s07_koncert);     // the ambient loop channel
//   Zvuki::DOP_CH_3(third::s13_zriteli);       // the third channel

#define SOUND(table, n, name) \
    namespace table {         \
    inline constexpr int name = n; \
    }
#define SOUND_ANY(table, n, name, a, b, c) SOUND(table, n, name)
#include "core/Sounds.def"
#undef SOUND
#undef SOUND_ANY
