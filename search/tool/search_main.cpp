// quorvela-search: searches a translation's concordance from the command line
// (see search/tool/search_tool.h).
#include <iostream>
#include <string>
#include <vector>

#include "search/tool/search_tool.h"
#include "version/version_option.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Answers --version; the tool answers --help itself.
  if (qv::AnswerVersionOrHelp(argc, argv, "quorvela-search", {}, std::cout)) return 0;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qv::RunSearchTool(args, std::cout, std::cerr);
}
