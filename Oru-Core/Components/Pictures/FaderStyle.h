#pragma once

// The looks of a touch-screen fader: each value selects a cap picture, a track and a cap marker. Values 3 to 14
// serve the graphic-EQ band faders in groups of three (large, editor, overview) per EQ type; any other value
// falls back to the default track and has no cap picture.
enum eFaderStyle : int
{
    FADER_STYLE_OVERVIEW = 0,
    FADER_STYLE_FCS960_LARGE = 1,
    FADER_STYLE_FCS960_SMALL = 2,
    FADER_STYLE_DBX2231_LARGE = 3,
    FADER_STYLE_DBX2231_EDITOR = 4,
    FADER_STYLE_DBX2231_OVERVIEW = 5,
    FADER_STYLE_DN360_LARGE = 6,
    FADER_STYLE_DN360_EDITOR = 7,
    FADER_STYLE_DN360_OVERVIEW = 8,
    FADER_STYLE_MINORITY_REPORT_LARGE = 9,
    FADER_STYLE_MINORITY_REPORT_EDITOR = 10,
    FADER_STYLE_MINORITY_REPORT_OVERVIEW = 11,
    FADER_STYLE_BAD_SCIENCE_LARGE = 12,
    FADER_STYLE_BAD_SCIENCE_EDITOR = 13,
    FADER_STYLE_BAD_SCIENCE_OVERVIEW = 14,
};

// The number of styles with a look of their own.
constexpr int kFaderStyleCount = 15;
