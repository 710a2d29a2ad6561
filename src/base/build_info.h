// The edition and version a program is built as, from the build's definitions.
#pragma once

// The build defines both for each program (CMakeLists.txt); a build without
// them gives a full edition of an unknown version.
#ifndef ZELLNETZ_BASIC_EDITION
#define ZELLNETZ_BASIC_EDITION 0
#endif
#ifndef ZELLNETZ_VERSION
#define ZELLNETZ_VERSION "unknown"
#endif
