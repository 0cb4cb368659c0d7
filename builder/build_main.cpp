// quorvela-build: the translation builder (see builder/tools.h, docs/builder.md).
#include <iostream>
#include <string>
#include <vector>

#include "builder/tools.h"
#include "version/version_option.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Answers --version; the tool answers --help itself.
  if (qv::AnswerVersionOrHelp(argc, argv, "quorvela-build", {}, std::cout)) return 0;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qv::build::RunBuildTool(args, std::cout, std::cerr);
}
