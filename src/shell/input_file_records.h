// An input file's records as the steps would apply them, and the records of a run with its given
// stimuli.
#pragma once

#include <string>
#include <vector>

#include "base/edition.h"
#include "base/file_error.h"
#include "edit/input_records.h"

namespace zellnetz {

// Every record of the input file at `path` in file order, exactly as the
// steps would take them (names cut, steps read as the reader reads them,
// records out of step order kept where they stand), and the end marker.
// Records that the reader never reaches (those further right on the last
// line, those after the end marker) are not among them.
[[nodiscard]] FileResult<InputRecords> readInputFileRecords(const std::string& path,
                                                            const Edition& edition);

// `input` with `stimuli` (of steps in ascending order) put in: each before
// the first record of a later step (or out of step order), unless the same
// record stands before that place already, so that a file of these records
// applies the input's records and the stimuli in the same steps.
InputRecords withStimuli(InputRecords input, const std::vector<InputRecord>& stimuli);

}  // namespace zellnetz
