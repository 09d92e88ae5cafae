// tovik-cli info FILE...: the lines of the summary page.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "cli/cli_commands.h"
#include "cli/cli_format.h"
#include "cli/model_stats.h"
#include "foundation/dates.h"
#include "foundation/strings.h"

namespace {

void PrintLine(std::u16string_view line) { std::printf("%s\n", ToUtf8(line).c_str()); }

}  // namespace

int RunInfo(std::span<const std::string_view> args) {
  if (args.empty()) return Usage("info needs at least one file");
  int rc = 0;
  for (const std::string_view arg : args) {
    const std::string file(arg);
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      rc = FileError(file, "cannot read the file");
      continue;
    }
    const std::u16string path = FromUtf8(file);
    const TDateTime t = DateTimeFromTime(st.st_mtime);
    PrintLine(u"ファイル名：" + path);
    PrintLine(u"ファイルサイズ：" + FromUtf8(std::to_string(st.st_size)));
    PrintLine(u"ファイル日付：" + FormatDate(t));
    PrintLine(u"ファイル時間：" + FormatTime(t));
    PrintLine(u"-");
    const CliFormat* format = DetectFormat(path);
    const auto doc = format != nullptr ? format->open(path, {}) : nullptr;
    if (doc == nullptr) {
      rc = FileError(file, "not a Jw_cad file of a known version");
      continue;
    }
    for (const std::u16string& line : doc->SummaryLines()) PrintLine(line);
    if (!doc->ReadOk()) rc = FileError(file, IncompleteRead(file, doc->ReadStoppedAt()));
    if (BlockCutErrors(file, doc->BlockCyclesCut(), doc->BlockTreeLimited()) != 0) rc = 1;
  }
  std::fflush(stdout);
  return rc;
}
