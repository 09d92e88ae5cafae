// tovik-cli: headless access to Tovik's readers, writers and renderer.
// Exit codes: 0 success, 1 a file was not accepted, not read completely or
// had block placements or images left out, or an output could not be
// written, 2 usage error (one line on stderr).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_commands.h"

namespace {

// The text --version prints, followed by a newline.
constexpr const char* kVersion = "Tovik 2.0.1";

// One subcommand: its runner gets only the arguments after the command name, and its return value
// becomes the exit code unless writing standard output fails.
struct Command {
  std::string_view name;
  int (*run)(std::span<const std::string_view> args);
  // Each usage ends in a newline, because both help texts print it without adding one.
  std::string_view usage;  // the first line names the arguments
};

// Searched in order by exact name, and listed in this order by the help; without TOVIK_CLI_RENDER,
// render and thumbnail are absent and their names end as an unknown command.
constexpr Command kCommands[] = {
    {"info", RunInfo,
     "info FILE...\n"
     "      the file summary, as the summary page shows it; on a terminal\n"
     "      control characters of the file's texts are shown as \\xHH\n"},
    {"stats", RunStats,
     "stats --json [--array] FILE...\n"
     "      one JSON object per file and line (JSON Lines); with --array\n"
     "      one JSON array of them. Members:\n"
     "        file       the path (bytes that are not UTF-8 as U+FFFD)\n"
     "        format     \"JWW\", \"JWS\", \"JWC\" or \"JWK\"; null when no\n"
     "                   format accepts the file\n"
     "        version    the file's version (JWC and JWK have none: 0)\n"
     "        read_ok    whether the whole file was read\n"
     "        document   counts as read: lines, arcs, points, texts,\n"
     "                   virtual_points (JWC, JWK), dimensions, solids,\n"
     "                   blocks, block_defs, images\n"
     "        model      the element lists after blocks and dimensions\n"
     "                   are flattened: lines, arcs, points, texts, solids\n"
     "        extents    [minx, miny, maxx, maxy] of the model, in\n"
     "                   millimetres on the paper\n"
     "        paper      [width, height, centerx, centery] of the paper the\n"
     "                   view fits, in millimetres (JWS and JWK figures:\n"
     "                   their extents)\n"
     "      only when there is something to say:\n"
     "        block_cycles_cut      placements left out that would place a\n"
     "                              block definition inside itself\n"
     "        block_limit_reached   true: block instances beyond the bound\n"
     "                              of what a file may place were left out\n"
     "        images_not_extracted  [{\"name\", \"reason\"}], reason one of\n"
     "                              \"damaged\", \"too_large\", \"over_total\",\n"
     "                              \"write_failed\"\n"},
    {"save", RunSave,
     "save IN OUT [--version N]\n"
     "      read IN and write OUT in the same format (default: the newest\n"
     "      version); OUT - writes to standard output. A line on stderr\n"
     "      tells each kind of change: the version, block definitions\n"
     "      that nothing places (left out), characters without a Shift-JIS\n"
     "      form (written as ?). A link OUT is followed; an OUT that is a\n"
     "      folder, device or FIFO, or ends in another format's extension,\n"
     "      is refused\n"},
    {"convert", RunConvert,
     "convert FILE OUT.dxf\n"
     "      the drawing as DXF (R2010, UTF-8) in real millimetres, its\n"
     "      images beside OUT\n"},
#ifdef TOVIK_CLI_RENDER
    {"render", RunRender,
     "render FILE OUT [--size WIDTHxHEIGHT] [--fit paper|drawing]\n"
     "       [--rotate DEGREES] [--mode screen|print]\n"
     "      draw FILE as the view shows it after opening into OUT: .png\n"
     "      (default size 1920x1080), .pdf or .svg; a .pdf of the paper\n"
     "      without --size is one page of the paper's size, the drawing at\n"
     "      its scale; --mode screen draws Jw_cad's screen look (the\n"
     "      default for .png), print the printed look (the default for\n"
     "      .pdf, .svg)\n"},
    {"thumbnail", RunThumbnail,
     "thumbnail FILE OUT [--size N]\n"
     "      the paper as the view shows it after opening, as a PNG in OUT\n"
     "      whose longer side is N pixels (16 to 1024, default 256)\n"},
#endif
};

// Ends both the general help and each command's help.
constexpr std::string_view kExitCodes =
    "Exit codes: 0 success, 1 a file was not accepted, not read completely or\n"
    "had block placements or images left out, or an output could not be\n"
    "written, 2 usage error.\n";

// fwrite writes the bytes as they are, with no format interpretation; its failures are not checked
// here but show up through the stream's error flag checked in main.
void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintHelp() {
  Print(
      "Usage: tovik-cli COMMAND [ARGS]\n"
      "\n"
      "Reads Jw_cad drawings (JWW, JWS, JWC, JWK) without a window.\n"
      "\n"
      "Commands (tovik-cli COMMAND --help shows one):\n");
  // Only the first line of each usage gets the two-space indent; its continuation lines carry
  // their own.
  for (const Command& c : kCommands) {
    Print("  ");
    Print(c.usage);
  }
  Print(
      "\n"
      "Options:\n"
      "  --help       show this text\n"
      "  --version    show the version\n"
      "\n");
  Print(kExitCodes);
}

void PrintCommandHelp(const Command& c) {
  Print("Usage: tovik-cli ");
  Print(c.usage);
  Print("\n");
  Print(kExitCodes);
}

// A help flag anywhere among the arguments wins over running the command: "stats --json a.jww -h"
// prints the stats usage and reads no file.
bool AsksForHelp(std::span<const std::string_view> args) {
  for (const std::string_view a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

// Global options count only in the command position: "tovik-cli --version" prints the version,
// while "tovik-cli info --version" hands --version to info's runner. Any other name not in the
// table, empty ones included, ends in Usage.
int Run(std::string_view cmd, std::span<const std::string_view> args) {
  if (cmd == "--help" || cmd == "-h") {
    PrintHelp();
    return 0;
  }
  if (cmd == "--version") {
    std::printf("%s\n", kVersion);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (c.name != cmd) continue;
    if (AsksForHelp(args)) {
      PrintCommandHelp(c);
      return 0;
    }
    return c.run(args);
  }
  return Usage("unknown command '" + std::string(cmd) + "'");
}

}  // namespace

int main(int argc, char** argv) {
  // Without a command there is nothing to dispatch; Usage's result becomes the exit code.
  if (argc < 2) return Usage("missing command");
  // The arguments after the command; empty when only a command is given.
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  const int rc = Run(argv[1], args);
  // Output that never arrived (a full disk, a closed pipe) is a failure,
  // not a success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // errno is taken before another call can change it, and a generic reason stands in when it is
    // 0; this outcome replaces the command's own exit code.
    const int err = errno;
    return FileError("standard output",
                     std::string("could not be written: ") + (err != 0 ? std::strerror(err) : "an output error"));
  }
  return rc;
}
