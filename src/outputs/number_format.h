// The dump's number forms now live with the net; this name still finds them.
#pragma once

#include "net/number_format.h"
