// tovik-cli info FILE...: the lines of the summary page.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/cli_commands.h"
#include "cli/cli_format.h"
#include "cli/model_stats.h"
#include "cli/terminal_text.h"
#include "foundation/dates.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

// Each file is handled on its own. A failure sets rc and continues with the next file, so later
// files are still summarised. rc ends as 1 or as the last FileError value.
int RunInfo(std::span<const std::string_view> args) {
  if (args.empty()) return Usage("info needs at least one file");
  // The same terminal flag is passed to TerminalText for every line, so output to a terminal and
  // to a pipe can differ.
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  const auto print = [terminal](std::u16string_view line) {
    std::printf("%s\n", TerminalText(line, terminal).c_str());
  };
  int rc = 0;
  for (const std::string_view file : args) {
    if (CheckInput(file) != 0) {
      rc = 1;
      continue;
    }
    const std::u16string path = FromFsPath(file);
    struct stat st {};
    // stat supplies the size and modification time printed above the summary. If it fails, the
    // file is skipped.
    if (::stat(ToFsPath(path).c_str(), &st) != 0) {
      rc = FileError(file, "cannot be read");
      continue;
    }
    const TDateTime t = DateTimeFromTime(st.st_mtime);
    print(u"ファイル名：" + DisplayPath(path));
    print(u"ファイルサイズ：" + FromUtf8(std::to_string(st.st_size)));
    print(u"ファイル日付：" + FormatDate(t));
    print(u"ファイル時間：" + FormatTime(t));
    print(u"-");
    const CliFormat* format = DetectFormat(path);
    // Images are unpacked as the viewer unpacks them, so that those that
    // cannot be are named.
    const auto doc = format != nullptr ? format->open(path, {RunImageFolder(), true}) : nullptr;
    // doc is null both for an unrecognised format and for one whose open failed.
    if (doc == nullptr) {
      rc = FileError(file, "not a Jw_cad file of a known version");
      continue;
    }
    for (const std::u16string& line : doc->SummaryLines()) print(line);
    // These checks run after the summary is printed, so a partly read file still shows its lines.
    if (!doc->ReadOk()) rc = FileError(file, IncompleteRead(file, doc->ReadStoppedAt()));
    if (BlockCutErrors(file, doc->BlockCyclesCut(), doc->BlockTreeLimited()) != 0) rc = 1;
    if (ImageErrors(file, doc->BoundImages()) != 0) rc = 1;
  }
  std::fflush(stdout);
  return rc;
}
