// The constants that set the two editions apart, in one value.
#pragma once

#include <array>
#include <string_view>

namespace zellnetz {

enum class EditionKind { Full, Basic };

// Geometry of one command text of the window, in layout pixels (before
// scaling to the screen's resolution).
struct CommandTextLayout {
  int left;
  int width;
};

// Everything that differs between the full and the basic edition. The core
// reads these values instead of testing the edition itself, so one test
// binary can cover both editions.
struct Edition {
  EditionKind kind;
  std::string_view name;  // "full" or "basic"

  // Net model and loader.
  int nameLength;            // names are cut to this many characters
  double defaultPlasticity;  // plasticity and plasticityBase when unset
  bool hasMatrixView;        // option "m" exists
  bool resetsPlasticityOnArrival;

  // Drawing.
  bool bold;                       // text is ever drawn bold
  bool weightGlyphsForEveryClass;  // option "V" glyphs for fired/refractory cells too

  // Trace views.
  int tableWindow;      // cells shown by the table view
  int graphWindow;      // cells shown by the graph view
  int columnStep;       // pixels per trace column
  int tableValueWidth;  // width of a potential in the table
  std::string_view tableFiredText;
  std::string_view tableRefractoryText;
  int graphFiredPixels;  // length of the red stroke of a firing
  int spikeListStepWidth;
  std::string_view spikeListHeading;

  // Log records.
  int logNameWidth;
  int logValueWidth;
  std::string_view logFiredText;
  std::string_view logRefractoryText;
  std::string_view logSpikeHeading;
  int logSpikeStepWidth;

  // State dump: the header and end lines start with this prefix.
  std::string_view dumpLinePrefix;

  // Window layout.
  int layoutDpi;
  int clientWidth;
  int clientHeight;
  int windowLeft;
  int windowTop;
  int commandFontHeight;
  int commandTextHeight;
  // The command texts' places, in the order of the window's command texts
  // (see CommandText).
  std::array<CommandTextLayout, 11> commandTexts;

  bool isBasic() const { return kind == EditionKind::Basic; }

  static const Edition& full();
  static const Edition& basic();
  static const Edition& of(EditionKind kind);
};

}  // namespace zellnetz
