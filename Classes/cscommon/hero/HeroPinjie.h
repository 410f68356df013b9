#pragma once
// Hero grades, lowest to highest; hero lists use AllGrades for their page of every grade.

namespace cscommon {

enum HeroPinjie : int {
    PinjieWhite = 1,
    PinjieGreen = 2,
    PinjieBlue = 3,
    PinjiePurple = 4,
    PinjieOrange = 5,
    PinjieRed = 6,
    PinjieAllGrades = 10,
};

} // namespace cscommon
