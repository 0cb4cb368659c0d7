// quorvela-text: prints verses as the reader exports them (see builder/tools.h).
#include <iostream>
#include <string>
#include <vector>

#include "builder/tools.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qv::build::RunTextTool(args, std::cout, std::cerr);
}
