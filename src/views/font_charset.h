// The 8-bit Windows character set of texts, mapped to Unicode for the font.
#pragma once

// The character a byte of a name stands for on the canvas: the one table of
// stored text in net/text_encoding.h.
#include "base/text_encoding.h"
