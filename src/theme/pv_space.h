#pragma once

namespace pv {

// The spacing scale for margins, gaps and paddings, on a 4-px base with half
// steps. Names give the step (s3 = 3 × 4 px); `px` is the one-pixel hairline
// nudge some borders need.
struct PvSpace
{
    static constexpr int none = 0;
    static constexpr int px = 1;
    static constexpr int s0_5 = 2;
    static constexpr int s1 = 4;
    static constexpr int s1_5 = 6;
    static constexpr int s2 = 8;
    static constexpr int s2_5 = 10;
    static constexpr int s3 = 12;
    static constexpr int s3_5 = 14;
    static constexpr int s4 = 16;
    static constexpr int s4_5 = 18;
    static constexpr int s5 = 20;
    static constexpr int s5_5 = 22;
    static constexpr int s6 = 24;
    static constexpr int s7 = 28;
    static constexpr int s8 = 32;
    static constexpr int s10 = 40;
    static constexpr int s11 = 44;
    static constexpr int s12 = 48;
    static constexpr int s13 = 52;
    static constexpr int s17 = 68;
};

} // namespace pv
