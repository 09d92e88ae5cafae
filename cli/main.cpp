// tovik-cli: headless access to Tovik's readers, writers and renderer.
// Exit codes: 0 success, 1 a file was not accepted or not read completely,
// 2 usage error (one line on stderr).
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kVersion = "Tovik 2.0.1";

void PrintHelp() {
  std::printf(
      "Usage: tovik-cli COMMAND [ARGS]\n"
      "\n"
      "Reads Jw_cad drawings (JWW, JWS, JWC, JWK) without a window.\n"
      "\n"
      "Options:\n"
      "  --help       show this text\n"
      "  --version    show the version\n");
}

int Usage(const char* message) {
  std::fprintf(stderr, "tovik-cli: %s (see tovik-cli --help)\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("missing command");
  const std::string_view cmd = argv[1];
  if (cmd == "--help" || cmd == "-h") {
    PrintHelp();
    return 0;
  }
  if (cmd == "--version") {
    std::printf("%s\n", kVersion);
    return 0;
  }
  return Usage("unknown command");
}
