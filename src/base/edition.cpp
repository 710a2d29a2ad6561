// The constants of the full and the basic edition.
#include "base/edition.h"

namespace zellnetz {

namespace {

// Two constant tables hold one complete set of values per edition, and the accessors at the end
// hand out references to them, so choosing an edition means choosing a table. The initializers
// must follow the order of the fields in Edition, and a field left out would silently become zero,
// false or empty. The refractory texts are exactly as wide as the value widths beside them, 5
// characters here and 4 in the basic table, so change them together.
constexpr Edition kFull{
    .kind = EditionKind::Full,
    .name = "full",
    .nameLength = 6,
    .defaultPlasticity = 0.0,
    .hasMatrixView = true,
    .resetsPlasticityOnArrival = true,
    .bold = true,
    .weightGlyphsForEveryClass = false,
    .tableWindow = 24,
    .graphWindow = 24,
    .columnStep = 35,
    .tableValueWidth = 5,
    .tableFiredText = " f*f*f  ",
    .tableRefractoryText = "  ***",
    .graphFiredPixels = 28,
    .spikeListStepWidth = 5,
    .spikeListHeading = "                 Zeittakt       feuernde Zelle",
    .logNameWidth = 5,
    .logValueWidth = 5,
    .logFiredText = "  fff",
    .logRefractoryText = "  ***",
    .logSpikeHeading = "       Zeittakt   feuernde Zelle",
    .logSpikeStepWidth = 5,
    .dumpLinePrefix = "",
    .layoutDpi = 96,
    .clientWidth = 792,
    .clientHeight = 573,
    .windowLeft = 185,
    .windowTop = 118,
    .commandFontHeight = 11,
    .commandTextHeight = 17,
    .commandTexts = {{{0, 99},
                      {264, 89},
                      {360, 74},
                      {448, 68},
                      {512, 83},
                      {448, 63},
                      {360, 73},
                      {264, 88},
                      {216, 44},
                      {216, 46},
                      {112, 93}}},
};

// The layout numbers belong to this table's own 120 dots per inch and are not the full edition's
// scaled up: 792 * 120 / 96 would be 990, not 975. Each command text is a left edge and a width:
// {325, 113} ends at 438, just before the one at 443.
constexpr Edition kBasic{
    .kind = EditionKind::Basic,
    .name = "basic",
    .nameLength = 4,
    .defaultPlasticity = 1.0,
    .hasMatrixView = false,
    .resetsPlasticityOnArrival = false,
    .bold = false,
    .weightGlyphsForEveryClass = true,
    .tableWindow = 37,
    .graphWindow = 40,
    .columnStep = 25,
    .tableValueWidth = 4,
    .tableFiredText = " f*f*f",
    .tableRefractoryText = " ***",
    .graphFiredPixels = 18,
    .spikeListStepWidth = 6,
    .spikeListHeading = "                        Zeittakt       feuernde Zelle",
    .logNameWidth = 4,
    .logValueWidth = 4,
    .logFiredText = " fff",
    .logRefractoryText = " ***",
    .logSpikeHeading = "       Zeittakt    feuernde Zelle",
    .logSpikeStepWidth = 6,
    .dumpLinePrefix = " ",
    .layoutDpi = 120,
    .clientWidth = 975,
    .clientHeight = 705,
    .windowLeft = 19,
    .windowTop = 19,
    .commandFontHeight = 14,
    .commandTextHeight = 20,
    .commandTexts = {{{0, 125},
                      {325, 113},
                      {443, 93},
                      {551, 83},
                      {630, 105},
                      {551, 81},
                      {443, 96},
                      {325, 116},
                      {266, 54},
                      {266, 60},
                      {138, 118}}},
};

}  // namespace

// The tables have static storage, so the references stay valid for the whole run.
const Edition& Edition::full() { return kFull; }
const Edition& Edition::basic() { return kBasic; }
// Any kind other than Basic gives the full edition.
const Edition& Edition::of(EditionKind kind) { return kind == EditionKind::Basic ? kBasic : kFull; }

}  // namespace zellnetz
