// The rows of the command text table.
#include "shell/command_table.h"

#include <algorithm>
#include <cassert>

namespace zellnetz {

namespace {

using enum CommandText;
using R = CommandReaction;
using P = Program;

// Holds the fixed rows that describe the command texts, handed out whole by commandTexts or singly
// by commandText. A handler is a pointer to a member function, so the caller supplies the Program
// it runs on. Each marker stands after the command it covers, such as DumpBusy after Dump, which
// puts it on top. The array length is written out: a new row needs a higher count, and a removed
// one a lower count, or an empty row with a null handler remains.
const std::array<CommandTextRow, 11> kCommandTexts{{
    {SingleStep, "Space=Einzelzyklen", clYellow, Pointer::Default, true, R::Press,
     &P::pressSingleStep, std::nullopt},
    {Dump, "Zustandsausgabe", clSilver, Pointer::HandPoint, true, R::Click, &P::dumpState,
     DumpBusy},
    {Print, "Druckausgabe", clSilver, Pointer::HandPoint, true, R::Click, &P::printPicture,
     PrintBusy},
    {OpenLog, "Logfile öffnen", clSilver, Pointer::HandPoint, true, R::Click, &P::openLog, LogBusy},
    {CloseLog, "Logfile schließen", clRed, Pointer::HandPoint, false, R::Click, &P::closeLog,
     std::nullopt},
    {LogBusy, "Logausgabe", clYellow, Pointer::Default, false, R::None, nullptr, std::nullopt},
    {DumpBusy, "----------------------------", clYellow, Pointer::Default, false, R::None, nullptr,
     std::nullopt},
    {Restart, "Neustart", clSilver, Pointer::HandPoint, true, R::Click, &P::restart, RestartBusy},
    {PrintBusy, "-----------------------", clYellow, Pointer::Default, false, R::None, nullptr,
     std::nullopt},
    {RestartBusy, "--------------", clYellow, Pointer::Default, false, R::None, nullptr,
     std::nullopt},
    {RunUntilStop, "Simulation bis Stop", clSilver, Pointer::HandPoint, true, R::Click,
     &P::clickRunUntilStop, std::nullopt},
}};

}  // namespace

std::span<const CommandTextRow> commandTexts() { return kCommandTexts; }

// Searches by id, so the row order need not follow the enumeration.
const CommandTextRow& commandText(CommandText text) {
  const auto it = std::find_if(kCommandTexts.begin(), kCommandTexts.end(),
                               [text](const CommandTextRow& row) { return row.id == text; });
  // There is no result for a missing row: each id asked for must be in the table.
  assert(it != kCommandTexts.end());
  return *it;
}

}  // namespace zellnetz
