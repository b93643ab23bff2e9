#pragma once

// The tag palette's buttons, in the order they are created: the program places them and the
// program that draws src/resources draws their pictures from this one table.
namespace bp {

struct PaletteButtonDesign {
    const char *name;
    const char *label;   // its accessible name
    const char *picture; // the text its picture bears; empty for the rule button, which bears a bar
    int left, top;       // twips
    int width, height;   // pixels, the picture's size
};

inline constexpr PaletteButtonDesign kPaletteButtons[] = {
    {"Body", "BODY", "BODY", -45, 0, 76, 39},
    {"P", "P", "P", 1125, 0, 38, 39},
    {"BR", "BR", "BR", 1680, 0, 38, 39},
    {"Font", "FONT", "FONT", -45, 585, 76, 39},
    {"AD", "AD", "AD", 1125, 585, 38, 39},
    {"S", "S", "S", 1680, 600, 38, 39},
    {"Name", "NAME", "NAME", -45, 1170, 76, 39},
    {"H1", "H1", "H1", 1110, 1170, 38, 39},
    {"H2", "H2", "H2", 1665, 1170, 38, 39},
    {"Target", "TARGET", "TARGET", -45, 1740, 76, 39},
    {"H3", "H3", "H3", 1095, 1755, 38, 39},
    {"H4", "H4", "H4", 1680, 1770, 38, 39},
    {"IMG", "IMG", "IMG", -60, 2340, 76, 39},
    {"H5", "H5", "H5", 1095, 2310, 38, 39},
    {"H6", "H6", "H6", 1680, 2325, 38, 39},
    {"HR", "HR", "", -30, 2895, 76, 39},
    {"A", "A", "A", 1095, 2895, 38, 39},
    {"B", "B", "B", 1680, 2895, 38, 39},
    {"comment", "COMMENT", "<!- -", -45, 3480, 76, 39},
    {"Tablebttn", "TABLE", "TABLE", 1080, 3495, 76, 39},
    {"cutbttn", "CUT", "CUT", -45, 4065, 76, 39},
    {"copybttn", "COPY", "COPY", 1080, 4050, 76, 39},
    {"new", "NEW", "NEW", -60, 4650, 77, 41},
    {"pastebttn", "PASTE", "PASTE", 1095, 4665, 76, 39},
    {"save", "SAVE", "SAVE", -45, 5235, 77, 41},
    {"load", "LOAD", "LOAD", 1095, 5205, 77, 41},
};

} // namespace bp
