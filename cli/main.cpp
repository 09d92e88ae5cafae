// tovik-cli: headless access to Tovik's readers, writers and renderer.
// Exit codes: 0 success, 1 a file was not accepted, not read completely or
// had block placements left out, 2 usage error (one line on stderr).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/cli_commands.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"

namespace {

constexpr const char* kVersion = "Tovik 2.0.1";

void PrintHelp() {
  std::printf(
      "Usage: tovik-cli COMMAND [ARGS]\n"
      "\n"
      "Reads Jw_cad drawings (JWW, JWS, JWC, JWK) without a window.\n"
      "\n"
      "Commands:\n"
      "  info FILE...                 the file summary, as the summary page shows it\n"
      "  stats --json FILE...         one JSON object per file: format, version,\n"
      "                               whether it read completely, element counts\n"
      "  save IN OUT [--version N]    read IN and write OUT in the same format\n"
      "                               (default: the newest version)\n"
      "  convert FILE OUT.dxf         the drawing as DXF (R2010, UTF-8) in real\n"
      "                               millimetres, its images beside OUT\n"
#ifdef TOVIK_CLI_RENDER
      "  render FILE OUT [--size WIDTHxHEIGHT] [--fit paper|drawing]\n"
      "         [--rotate DEGREES] [--mode screen|print]\n"
      "                               draw FILE as the view shows it after\n"
      "                               opening into OUT: .png (default size\n"
      "                               1920x1080), .pdf or .svg; a .pdf of the\n"
      "                               paper without --size is one page of the\n"
      "                               paper's size, the drawing at its scale;\n"
      "                               --mode screen draws Jw_cad's screen look\n"
      "                               (the default for .png), print the\n"
      "                               printed look (the default for .pdf, .svg)\n"
      "  thumbnail FILE OUT [--size N]\n"
      "                               the paper as the view shows it after\n"
      "                               opening, as a PNG in OUT whose longer\n"
      "                               side is N pixels (16 to 1024, default\n"
      "                               256)\n"
#endif
      "\n"
      "Options:\n"
      "  --help       show this text\n"
      "  --version    show the version\n"
      "\n"
      "Exit codes: 0 success, 1 a file was not accepted, not read completely or\n"
      "had block placements left out, 2 usage error.\n");
}

struct Command {
  std::string_view name;
  int (*run)(std::span<const std::string_view> args);
};

constexpr Command kCommands[] = {
    {"info", RunInfo},
    {"stats", RunStats},
    {"save", RunSave},
    {"convert", RunConvert},
#ifdef TOVIK_CLI_RENDER
    {"render", RunRender},
    {"thumbnail", RunThumbnail},
#endif
};

}  // namespace

int Usage(std::string_view message) {
  std::fprintf(stderr, "tovik-cli: %.*s (see tovik-cli --help)\n", static_cast<int>(message.size()), message.data());
  return 2;
}

int FileError(std::string_view file, std::string_view message) {
  std::fprintf(stderr, "tovik-cli: %.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
               static_cast<int>(message.size()), message.data());
  return 1;
}

std::string IncompleteRead(std::string_view file, std::optional<std::size_t> stoppedAt) {
  std::string message = "the file could not be read completely";
  if (!stoppedAt) return message;
  const auto number = [](std::uintmax_t n) { return ToUtf8(FloatToNumber(static_cast<double>(n), 0)); };
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(file), ec);
  return message + " (stopped at byte " + number(*stoppedAt) + (ec ? "" : " of " + number(size)) + ")";
}

int TargetError(std::string_view file, TWriteTarget target) {
  switch (target) {
    case TWriteTarget::NoFolder: return FileError(file, "could not be written: its folder does not exist");
    case TWriteTarget::FolderReadOnly: return FileError(file, "could not be written: its folder is not writable");
    case TWriteTarget::IsFolder: return FileError(file, "could not be written: it is a folder");
    default: return FileError(file, "could not be written");
  }
}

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
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (c.name == cmd) return c.run(args);
  }
  return Usage("unknown command");
}
