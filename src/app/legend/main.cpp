// Writes the legend pictures of the views as PNG files, for the documentation.
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/edition.h"
#include "shell/legend.h"
#include "views/font.h"
#include "views/png_writer.h"

// Draws each legend entry as the full edition shows it, with one shared font, and saves it in the
// given directory, so an entry named "x" becomes legend-x.png. The first picture that cannot be
// saved ends the run with status 1; those saved before it stay.
int main(int argc, char** argv) {
  using namespace zellnetz;
  if (argc != 2) {
    std::fprintf(stderr, "usage: zellnetz-legend DIRECTORY\n");
    return 2;
  }
  std::string fontError;
  const std::unique_ptr<Font> font = Font::load(fontError);
  if (!font) {
    std::fprintf(stderr, "zellnetz-legend: no font: %s\n", fontError.c_str());
    return 4;
  }
  const std::filesystem::path directory(argv[1]);
  for (const LegendEntry& entry : legendEntries()) {
    const Canvas picture = drawLegendPicture(entry, Edition::full(), *font);
    const std::string path = (directory / ("legend-" + std::string(entry.name) + ".png")).string();
    if (auto error = savePng(picture, path)) {
      std::fprintf(stderr, "zellnetz-legend: %s: %s\n", error->text().c_str(), path.c_str());
      return 1;
    }
  }
  return 0;
}
