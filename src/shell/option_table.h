// The option letters of the command line as the user is told of them: the
// usage text is made from this table, and the tests hold the manual page and
// the README to it.
#pragma once

#include <span>
#include <string_view>

#include "base/edition.h"

namespace zellnetz {

struct OptionDescription {
  char letter;
  std::string_view value;         // name of the value parameter; empty for a switch
  std::string_view defaultValue;  // "off" for a switch
  std::string_view effect;
  std::string_view germanEffect;  // the same for the window's help
  bool fullEditionOnly = false;

  bool readBy(const Edition& edition) const { return !fullEditionOnly || !edition.isBasic(); }
};

// Every option letter, in the order the usage text lists them.
std::span<const OptionDescription> optionTable();

}  // namespace zellnetz
