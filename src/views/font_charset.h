#pragma once

// The character a byte of a name stands for on the canvas: the one table of
// stored text in net/text_encoding.h.
#include "net/text_encoding.h"
