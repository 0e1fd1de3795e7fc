#pragma once

// One picture of the About box bouncing up and down, in twips. The top is kept in twips so that
// the 40-twip steps add up exactly; the window shows it at 15 twips per pixel.
struct Bounce {
    int rest;  // the top at which the picture rests while the animation is stopped
    int bound; // once the top has come down to this or further, the picture turns back up
    int top = rest;
    int step = 0; // kept from tick to tick, and across a stop and a restart

    static constexpr int speed = 40;
    static constexpr int ceiling = 11; // once the top has risen to this or further, it turns down

    // One tick. Both turns test the top before the move; the lower bound wins when both apply.
    constexpr void tick()
    {
        if (step == 0)
            step = -speed;
        if (top <= ceiling)
            step = speed;
        if (top >= bound)
            step = -speed;
        top += step;
    }

    // Back to the resting place; the step is left as it is.
    constexpr void settle() { top = rest; }
};

// The word picture rests in the first line of the request, the icon beside it.
inline constexpr Bounce wordBounce{240, 229};
inline constexpr Bounce iconBounce{480, 460};
