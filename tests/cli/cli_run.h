// Running tovik-cli as a user does, from a fresh folder of the test.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_data.h"

namespace clitest {

struct Result {
  int code;
  std::string out;
  std::string err;
};

class CliRun : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  // stdout and stderr are collected through files of the folder; env is a
  // prefix of the command, such as an env call.
  Result Run(const std::string& args, const std::string& env = "") const {
    const std::string cmd =
        env + " '" + TOVIK_CLI + "' " + args + " >'" + Path("out") + "' 2>'" + Path("err") + "'";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(Path("out")), Slurp(Path("err"))};
  }

  testdata::TempFolder dir_;

 private:
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace clitest
