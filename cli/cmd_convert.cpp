// tovik-cli convert FILE OUT.dxf: the drawing as a DXF file for CAD
// programs, with the images it shows written beside it.
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/model_stats.h"
#include "export/dxf_export.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "model/file_opener.h"
#include "render/attributes.h"

// Any argument starting with "--" is refused, so exactly two plain arguments must remain. Missing
// images are reported but leave rc at 0. Cut block cycles, undefined blocks and an incomplete read
// each set rc to FileError's return value. The DXF is still written in all three cases.
int RunConvert(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  for (const std::string_view a : args) {
    if (a.starts_with("--")) return Usage("convert: unknown option");
    files.push_back(a);
  }
  if (files.size() != 2) return Usage("convert needs FILE and OUT");
  const std::u16string out = FromFsPath(files[1]);
  if (FileExtLower(out) != u".dxf") return Usage("convert: OUT must end in .dxf");

  // The input is checked before the opener touches it. A nonzero result ends the command with 1
  // and adds no message here.
  if (CheckInput(files[0]) != 0) return 1;
  TJwFileOpener opener(RunImageFolder());
  const TJwOpenResult opened = opener.OpenFile(FromFsPath(files[0]));
  // ExportDxf dereferences GraAtt, so a null global is refused along with an unknown JWtype of 0.
  if (opened.JWtype == 0 || !GraAtt) return FileError(files[0], "not a Jw_cad file of a known version");
  const TDxfExportResult r = ExportDxf(opener, *GraAtt, out);
  // A target problem is reported with its specific reason before the general write failure is
  // checked.
  if (r.problem == TDxfProblem::Target) return TargetError(files[1], r.target);
  if (!r.Ok()) return FileError(files[1], "could not be written");
  int rc = 0;
  // FileError's result is ignored here, so missing images alone still give exit code 0.
  if (r.leftOut.imagesNotFound > 0) {
    FileError(files[0], std::to_string(r.leftOut.imagesNotFound) +
                            " image files were not found: the DXF names them where the drawing does");
  }
  if (r.blockCyclesCut > 0) {
    rc = FileError(files[0], "a block definition places itself: the placements that close the cycle were left out (" +
                                 std::to_string(r.blockCyclesCut) + ")");
  }
  if (r.blocksUndefined > 0) {
    rc = FileError(files[0], "placements of blocks the file does not define were left out (" +
                                 std::to_string(r.blocksUndefined) + ")");
  }
  // The incomplete read is checked last, so a partly read drawing still produces a DXF but a
  // failing exit code.
  if (!opened.ReadOk) rc = FileError(files[0], IncompleteRead(files[0], opened.ReadStoppedAt));
  return rc;
}
