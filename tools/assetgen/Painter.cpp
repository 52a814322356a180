/*
 * Turns one table row and a frame number into pixels on a canvas that the caller has already
 * sized. The look picks the recipe, the row's colour and label fill it in where used, and the
 * frame selects a rank, a suit, a saloon or a phase of an animation. Recipes paint from back to
 * front, as later shapes cover or tint earlier ones. No state is kept between calls, so frames can
 * be painted in any order.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

const char* const RANKS[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// Reds first, then blacks: BigPicture counts on this order when it picks an ace's sign, and
// SUIT_COLORS runs parallel to it.
const char* const SUITS[4] = {"\u2665", "\u2666", "\u2663", "\u2660"};
constexpr std::uint32_t SUIT_COLORS[4] = {0xFFC8202A, 0xFFC8202A, 0xFF1C1C1C, 0xFF1C1C1C};
constexpr std::uint32_t BACK_COLORS[5] = {0xFF2A5DB0, 0xFF2E8B57, 0xFF7B3FA0, 0xFFB03A2E,
                                          0xFFB8860B};

// Scales the colour channels and keeps alpha: 0xFF2A5DB0 with 0.7 becomes 0xFF1D417B. The cap at
// 255 stops a factor above 1 from spilling into the next channel.
std::uint32_t darker(std::uint32_t argb, float factor) {
    std::uint32_t out = argb & 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        auto c = static_cast<float>((argb >> shift) & 0xFF) * factor;
        out |= static_cast<std::uint32_t>(std::fmin(255.0f, c)) << shift;
    }
    return out;
}

void paintBack(Canvas& c, int saloon) {
    std::uint32_t base = BACK_COLORS[saloon % 5];
    c.fillRounded(0, 0, c.width(), c.height(), 8, 0xFFFFFFFF);
    c.fillRounded(4, 4, c.width() - 8, c.height() - 8, 6, base);
    for (int y = 10; y < c.height() - 8; y += 12) {
        // With y at 10, 22, 34 the term y / 12 is 0, 1, 2, so every second row starts 6 pixels
        // further right, half a step, and the dots are staggered.
        for (int x = 10 + (y / 12 % 2) * 6; x < c.width() - 8; x += 12) {
            c.fillCircle(static_cast<float>(x), static_cast<float>(y), 2.5f, darker(base, 0.7f));
        }
    }
    c.strokeRounded(8, 8, c.width() - 16, c.height() - 16, 5, 2, 0xC0FFFFFF);
    // Painted after the dots to give the label a plain ground.
    c.fillCircle(static_cast<float>(c.width()) / 2, static_cast<float>(c.height()) / 2, 18,
                 0xFFFFFFFF);
    // Appended rather than concatenated: g++ 12 at -O3 warns falsely about "s" + text.
    std::string label(1, 's');
    label += std::to_string(saloon + 1);
    c.text(label, static_cast<float>(c.width()) / 2, static_cast<float>(c.height()) / 2, 18, base);
}

// The dots stay in place and the brightness travels round them. With 8 frames, frame 2 gives dot 2
// alpha 255, dot 1 behind it 230, and dot 3 just ahead 80.
void paintSpinner(Canvas& c, int frame, int frames, std::uint32_t color) {
    float cx = static_cast<float>(c.width()) / 2, cy = static_cast<float>(c.height()) / 2;
    float ring = static_cast<float>(c.width()) * 0.36f;
    float dot = static_cast<float>(c.width()) * 0.08f;
    for (int i = 0; i < frames; ++i) {
        float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(frames);
        // Steps since dot i was the brightest; adding frames keeps the remainder from going
        // negative when i is greater than frame.
        int age = (frame - i + frames) % frames;
        auto alpha = static_cast<std::uint32_t>(255 - age * 200 / frames);
        c.fillCircle(cx + std::cos(angle) * ring, cy + std::sin(angle) * ring, dot,
                     (alpha << 24) | (color & 0xFFFFFF));
    }
}

}  // namespace

// Frames count from 0. BigPicture indexes its tables directly and takes 0 to 13, while SmallValue,
// SuitSign and CardBack wrap round.
void paint(const ArtEntry& e, int frame, Canvas& c) {
    float cx = static_cast<float>(c.width()) / 2, cy = static_cast<float>(c.height()) / 2;
    switch (e.look) {
        case Look::CardBg:
            // This translucent black plate stays visible for 2 pixels around the white face and
            // forms the soft edge.
            c.fillRounded(0, 0, c.width(), c.height(), 9, 0x40000000);
            c.fillRounded(2, 2, c.width() - 4, c.height() - 4, 7, 0xFFFFFFFF);
            c.strokeRounded(2, 2, c.width() - 4, c.height() - 4, 7, 1, 0xFF9A9A9A);
            break;
        case Look::CardSmallBg:
            c.fillRounded(0, 0, c.width(), c.height(), 5, 0xFFFFFFFF);
            c.strokeRounded(0, 0, c.width(), c.height(), 5, 1, 0xFF8A8A8A);
            break;
        case Look::BigPicture: {
            // An exact match: any other colour, even another red, is treated as black.
            bool red = e.color == 0xFFC8202A;
            if (frame >= 12) {
                // The two aces of a colour: hearts or clubs, then diamonds or spades.
                int suit = (red ? 0 : 2) + (frame - 12);
                // Frame 13 of a black row gives 2 + 1 = 3, spades.
                c.text(SUITS[suit], cx, cy, 64, e.color, c.width());
            } else {
                // Frames 9 to 11, the J, Q and K, get an outline.
                if (frame >= 9) {
                    c.strokeRounded(4, 2, c.width() - 8, c.height() - 4, 6, 2, e.color);
                }
                c.text(RANKS[frame], cx, cy, 48, e.color, c.width() - 8);
            }
            break;
        }
        case Look::SmallValue:
            c.text(RANKS[frame % 13], cx, cy, c.height() - 4, e.color, c.width());
            break;
        case Look::SuitSign:
            // Uses the suit's own colour; the row's colour has no effect here.
            c.text(SUITS[frame % 4], cx, cy, c.height(), SUIT_COLORS[frame % 4], c.width(), false);
            break;
        case Look::CardBack:
            paintBack(c, frame);
            break;
        case Look::SelectFrame:
            c.strokeRounded(0, 0, c.width(), c.height(), 12, 5, e.color);
            break;
        case Look::CardSlot:
            c.fillRounded(0, 0, c.width(), c.height(), 7, 0x28000000);
            c.strokeRounded(0, 0, c.width(), c.height(), 7, 2, e.color);
            break;
        case Look::Mascot: {
            // A jester's face on a body that sways by frame.
            float sway =
                std::sin(static_cast<float>(frame) * 6.2831853f / static_cast<float>(e.frames)) * 8;
            // The body and label move half as far as the head. The sway is one full sine over
            // e.frames, so the last frame leads back into the first: with 8 frames it is 8 pixels
            // at frame 2 and -8 at frame 6.
            c.fillCircle(cx + sway * 0.5f, cy + 30, 36, darker(e.color, 0.7f));
            c.fillCircle(cx + sway, cy - 20, 34, 0xFFF2D3A8);
            c.fillCircle(cx + sway - 30, cy - 52, 12, e.color);
            c.fillCircle(cx + sway + 30, cy - 52, 12, 0xFFE0B020);
            c.fillCircle(cx + sway - 12, cy - 26, 5, 0xFF1C1C1C);
            c.fillCircle(cx + sway + 12, cy - 26, 5, 0xFF1C1C1C);
            c.text(e.label, cx + sway * 0.5f, cy + 32, 36, 0xFFFFFFFF, 60);
            break;
        }
        case Look::Smoke: {
            // Starts at half size and stops just short of full: the last of 10 frames has 0.95.
            float grow = 0.5f + 0.5f * static_cast<float>(frame) / static_cast<float>(e.frames);
            for (int i = 0; i < 5; ++i) {
                // Five puffs a fifth of a turn apart, the whole ring turning a little with each
                // frame.
                float angle = static_cast<float>(i) * 1.2566f + static_cast<float>(frame) * 0.3f;
                c.fillCircle(cx + std::cos(angle) * 28 * grow, cy + std::sin(angle) * 16 * grow,
                             18 * grow, e.color);
            }
            break;
        }
        case Look::Button:
            c.fillRounded(0, 0, c.width(), c.height(), c.height() / 4, darker(e.color, 0.6f));
            // Leaves the dark plate showing 2 pixels at the top and sides but 4 below, which makes
            // the button look raised.
            c.fillRounded(2, 2, c.width() - 4, c.height() - 6, c.height() / 4, e.color);
            c.fillRounded(6, 4, c.width() - 12, c.height() / 3, c.height() / 6, 0x30FFFFFF);
            c.text(e.label, cx, cy - 2, c.height() / 2, 0xFFFFFFFF, c.width() - 16);
            break;
        case Look::Panel:
            c.fillRounded(0, 0, c.width(), c.height(), 18, e.color);
            c.strokeRounded(0, 0, c.width(), c.height(), 18, 3, darker(e.color, 0.55f));
            break;
        case Look::Icon:
            // The radii come from half the width, so a canvas lower than it is wide would cut the
            // disc off.
            c.fillCircle(cx, cy, cx - 1, darker(e.color, 0.6f));
            c.fillCircle(cx, cy, cx - 3, e.color);
            c.text(e.label, cx, cy, c.height() * 3 / 5, 0xFFFFFFFF, c.width() - 6, false);
            break;
        case Look::Bar:
            c.fillRounded(0, 0, c.width(), c.height(), c.height() / 2, e.color);
            c.fillRounded(2, 2, c.width() - 4, c.height() / 3, c.height() / 4, 0x30FFFFFF);
            break;
        case Look::Background: {
            c.verticalGradient(e.color, darker(e.color, 0.45f));
            float size = static_cast<float>(std::min(c.width(), c.height()));
            for (int suit = 0; suit < 4; ++suit) {
                // The offsets -1.5 to 1.5 centre the four signs. Spacing follows the shorter side:
                // on 1000 by 600 they stand 72 pixels apart.
                c.text(SUITS[suit], cx + (static_cast<float>(suit) - 1.5f) * size * 0.12f,
                       cy - size * 0.2f, static_cast<int>(size * 0.08f), 0x60FFFFFF);
            }
            c.text(e.label, cx, cy, static_cast<int>(size * 0.09f), 0xFFFFFFFF, c.width() - 40);
            break;
        }
        case Look::Spinner:
            paintSpinner(c, frame, e.frames, e.color);
            break;
        case Look::Portrait: {
            const float side = static_cast<float>(std::min(c.width(), c.height()));
            c.fill(e.color);
            // Shoulders: the circle's centre lies below the canvas, so only its top shows. On a
            // 100-pixel square it rises to y = 73, while the head ends at 66.
            c.fillCircle(cx, static_cast<float>(c.height()) + side * 0.18f, side * 0.45f,
                         darker(e.color, 0.5f));
            c.fillCircle(cx, cy - side * 0.08f, side * 0.24f, darker(e.color, 0.5f));
            c.text(e.label, cx, cy - side * 0.08f, static_cast<int>(side * 0.22f), 0xFFFFFFFF,
                   static_cast<int>(side * 0.4f));
            break;
        }
        case Look::SideFrame: {
            // The opponent's frame in red; a gold band marks the side the
            // name stands on.
            const std::uint32_t color = frame == 1 ? 0xFFB03A2E : e.color;
            // Frames 1 and 2 both have the band on the left and differ by the frame colour.
            const bool right = frame == 0;
            c.fillRounded(0, 0, c.width(), c.height(), 12, color);
            c.strokeRounded(0, 0, c.width(), c.height(), 12, 3, darker(color, 0.55f));
            c.fillRect(right ? c.width() - 5 : 0, 10, 5, c.height() - 20, 0xFFE0B020);
            break;
        }
        case Look::Flag: {
            // Colours of the code's letters, so each country keeps one look.
            std::uint32_t seed = 2166136261u;
            // An FNV-1a hash, so a label gets the same colours on every run. The unsigned cast
            // gives bytes above 127 one value whether or not char is signed.
            for (const char raw : e.label) {
                const auto ch = static_cast<unsigned char>(raw);
                seed = (seed ^ ch) * 16777619u;
            }
            const int band = c.height() / 3;
            for (int i = 0; i < 3; ++i) {
                // Each band reads the hash 7 bits further up; the OR below lifts every channel to
                // at least 32, so no band is black.
                const std::uint32_t rgb = (seed >> (i * 7)) & 0xFFFFFF;
                // The last band takes the rows left by the division: height 32 gives 10, 10 and
                // 12.
                c.fillRect(0, i * band, c.width(), i == 2 ? c.height() - 2 * band : band,
                           0xFF000000 | (rgb | 0x202020));
            }
            c.text(e.label, cx, cy, c.height() * 3 / 5, 0xFFFFFFFF, c.width() - 4);
            break;
        }
    }
}

}  // namespace assetgen
