#include "platform/backend/sdl/Blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::sdl {
namespace {

using Pixel = std::uint32_t;

// SDL blends in two ways. At full strength it takes each byte's share from the picture and from the target
// rounded down apart, the alpha byte taking the picture's alpha at full weight; a clear pixel leaves the
// target, an opaque one replaces it. With an opacity or a tone it scales the picture's alpha and colour
// first, divides by 255 and adds the target's share, and the target keeps no alpha unless it has a channel
// for it.
struct Blend {
    Pixel alpha = 255, tone = 255;
    bool targetAlpha = false;

    bool plain() const { return alpha == 255 && tone == 255; }

    static Pixel byte(Pixel p, int shift) { return (p >> shift) & 0xFF; }

    Pixel over(Pixel s, Pixel d) const
    {
        if (plain()) {
            const Pixel a = s >> 24;
            if (a == 0) return d;
            if (a == 255) return s;
            Pixel out = (((a * 255) >> 8) + ((byte(d, 24) * (255 - a)) >> 8)) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                out |= ((byte(s, shift) * a >> 8) + (byte(d, shift) * (255 - a) >> 8)) << shift;
            }
            return out;
        }
        const Pixel a = (s >> 24) * alpha / 255;
        Pixel out = targetAlpha ? (a + (255 - a) * byte(d, 24) / 255) << 24 : 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const Pixel c = byte(s, shift) * tone / 255 * a / 255;
            out |= (c + (255 - a) * byte(d, shift) / 255) << shift;
        }
        return out;
    }

    void row(const Pixel* src, Pixel* dst, int n) const;
};

#if defined(__SSE2__)
// Lanes of 16 bits: two pixels, blue, green, red, alpha each.
__m128i over255(__m128i x)   // x / 255 for x up to 255 * 255
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

void Blend::row(const Pixel* src, Pixel* dst, int n) const
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i byteMax = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i opacity = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i toneBy = _mm_set1_epi16(static_cast<short>(tone));
    const __m128i keepAlpha = targetAlpha ? alphaLanes : zero;
    // Two pixels of the picture and of the target, and the picture's alpha spread over each pixel's lanes.
    auto mix = [&](__m128i s, __m128i d, __m128i a) {
        if (plain()) {
            const __m128i ofSource = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, byteMax));
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, ofSource), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, byteMax)), 8));
        }
        a = over255(_mm_mullo_epi16(a, opacity));
        const __m128i rest = over255(_mm_mullo_epi16(_mm_xor_si128(a, byteMax), d));
        const __m128i colour = over255(_mm_mullo_epi16(over255(_mm_mullo_epi16(s, toneBy)), a));
        const __m128i mixed = _mm_add_epi16(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, a));
        return _mm_and_si128(_mm_add_epi16(mixed, rest), _mm_or_si128(_mm_andnot_si128(alphaLanes, byteMax), keepAlpha));
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i opaque = _mm_cmpeq_epi32(a, full);
        if (plain()) {
            if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
            if (_mm_movemask_epi8(opaque) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
                continue;
            }
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        const __m128i pairs = _mm_unpacklo_epi16(_mm_packs_epi32(a, a), _mm_packs_epi32(a, a));
        const __m128i low = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs, pairs));
        const __m128i high = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs, pairs));
        __m128i out = _mm_packus_epi16(low, high);
        if (plain()) {
            out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
            out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
#endif
    for (; x < n; ++x) dst[x] = over(src[x], dst[x]);
}

} // namespace

bool blendOnto(const SDL_Surface& source, const SDL_Rect& part, SDL_Surface& target, const SDL_Point& at,
               std::uint8_t alpha, std::uint8_t tone)
{
    const Uint32 to = target.format->format;
    if (source.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        (to != SDL_PIXELFORMAT_RGB888 && to != SDL_PIXELFORMAT_ARGB8888) || SDL_MUSTLOCK(&source) ||
        SDL_MUSTLOCK(&target)) {
        return false;
    }
    const Blend blend{alpha, tone, to == SDL_PIXELFORMAT_ARGB8888};
    // The part within the source, placed at `at`, cut to the target's clip rectangle.
    const SDL_Rect whole{0, 0, source.w, source.h};
    SDL_Rect from;
    if (!SDL_IntersectRect(&part, &whole, &from)) return true;
    const SDL_Rect placed{at.x + (from.x - part.x), at.y + (from.y - part.y), from.w, from.h};
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&placed, &target.clip_rect, &drawn)) return true;
    const int sx = from.x + (drawn.x - placed.x), sy = from.y + (drawn.y - placed.y);
    const auto* from8 = static_cast<const Uint8*>(source.pixels);
    auto* to8 = static_cast<Uint8*>(target.pixels);
    for (int y = 0; y < drawn.h; ++y) {
        const auto* src = reinterpret_cast<const Pixel*>(from8 + (sy + y) * source.pitch) + sx;
        auto* dst = reinterpret_cast<Pixel*>(to8 + (drawn.y + y) * target.pitch) + drawn.x;
        blend.row(src, dst, drawn.w);
    }
    return true;
}

} // namespace platform::sdl
