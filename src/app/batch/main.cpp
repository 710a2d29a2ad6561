// zellnetz-batch: the program without a window. Runs the start-up sequence
// on a canvas of the window's size, then the window commands named by the
// long options, and closes as the window would.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "net/edition.h"
#include "shell/batch_commands.h"
#include "shell/program.h"
#include "stderr_port.h"
#include "views/canvas.h"
#include "views/font.h"

#ifndef ZELLNETZ_BASIC_EDITION
#define ZELLNETZ_BASIC_EDITION 0
#endif

int main(int argc, char** argv) {
  using namespace zellnetz;
  const Edition& edition = ZELLNETZ_BASIC_EDITION ? Edition::basic() : Edition::full();

  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  BatchParse parse = parseBatchArguments(arguments);
  if (!parse.plan) {
    std::fprintf(stderr, "zellnetz-batch: %s\n%s\n", parse.error.c_str(), kBatchUsage);
    return kExitUsage;
  }

  std::string fontError;
  std::unique_ptr<Font> font = Font::load(fontError);
  if (!font) {
    std::fprintf(stderr, "zellnetz-batch: no font to draw text with: %s\n", fontError.c_str());
    return kExitNoFont;
  }

  Canvas canvas(parse.plan->width, parse.plan->height, *font);
  StderrPort port;
  Program program(parse.plan->parameters, edition, canvas, port);
  return runBatch(*parse.plan, program);
}
