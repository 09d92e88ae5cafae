// tovik-cli stats --json [--array] FILE...: one JSON object per file and
// line (JSON Lines), or one JSON array of them.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_format.h"
#include "cli/json_writer.h"
#include "cli/model_stats.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

// Keys are written in a fixed order. virtual_points appears only when the format filled the
// optional.
void WriteCounts(JsonWriter& j, const CliDocumentCounts& c) {
  j.BeginObject();
  j.Key("lines").Int(c.lines);
  j.Key("arcs").Int(c.arcs);
  j.Key("points").Int(c.points);
  j.Key("texts").Int(c.texts);
  if (c.virtual_points) j.Key("virtual_points").Int(*c.virtual_points);
  j.Key("dimensions").Int(c.dimensions);
  j.Key("solids").Int(c.solids);
  j.Key("blocks").Int(c.blocks);
  j.Key("block_defs").Int(c.block_defs);
  j.Key("images").Int(c.images);
  j.EndObject();
}

}  // namespace

// One object is written per file, in argument order, even for an unreadable file, so a consumer
// can match results by "file". rc becomes nonzero when any file fails.
int RunStats(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  bool json = false;
  bool array = false;
  for (const std::string_view a : args) {
    if (a == "--json") {
      json = true;
    } else if (a == "--array") {
      array = true;
    } else if (a.starts_with("--")) {
      return Usage("stats: unknown option");
    } else {
      files.push_back(a);
    }
  }
  // --json is required, since JSON is the only output this command has.
  if (!json) return Usage("stats needs --json");
  if (files.empty()) return Usage("stats needs at least one file");
  int rc = 0;
  // In array mode, objects are joined by commas and wrapped in brackets. Otherwise each object
  // ends its own line.
  if (array) std::printf("[");
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string_view file = files[i];
    const std::u16string path = FromFsPath(file);
    // Looked at before anything opens it: a FIFO would keep the open waiting.
    const bool readable = CheckInput(file) == 0;
    if (!readable) rc = 1;
    const CliFormat* format = readable ? DetectFormat(path) : nullptr;
    // Empty options give no image folder.
    const auto doc = format != nullptr ? format->open(path, {}) : nullptr;
    JsonWriter j;
    j.BeginObject();
    j.Key("file").String(ToUtf8(DisplayPath(path)));
    // For an unread document, format, version and document are null and read_ok is false. The
    // message is given only for readable files, since an unreadable one already failed CheckInput.
    if (doc == nullptr) {
      j.Key("format").Null();
      j.Key("version").Null();
      j.Key("read_ok").Bool(false);
      j.Key("document").Null();
      if (readable) rc = FileError(file, "not a Jw_cad file of a known version");
    } else {
      j.Key("format").String(format->name);
      j.Key("version").Int(doc->Version());
      j.Key("read_ok").Bool(doc->ReadOk());
      // read_stopped_at appears only when the reader recorded where it stopped.
      if (const auto stop = doc->ReadStoppedAt()) j.Key("read_stopped_at").Int(static_cast<std::int64_t>(*stop));
      j.Key("document");
      WriteCounts(j, doc->Counts());
      if (!doc->ReadOk()) rc = FileError(file, IncompleteRead(file, doc->ReadStoppedAt()));
    }
    std::vector<TBindImageType> images;
    TJwOpenResult opened;
    if (readable) {
      // WriteModelStats adds model, extents and paper and fills images. An unreadable file gets
      // the same three keys as null, so every object has the same shape.
      opened = WriteModelStats(j, path, images);
    } else {
      for (const char* key : {"model", "extents", "paper"}) j.Key(key).Null();
    }
    j.EndObject();
    // With three files in array mode, the output is "[a,b,c]" followed by the newline after the
    // loop. Without --array, each object is followed by "\n".
    std::printf("%s%s", j.str().c_str(), !array ? "\n" : i + 1 < files.size() ? "," : "");
    if (BlockCutErrors(file, opened.BlockCyclesCut, opened.BlockLimitReached) != 0) rc = 1;
    if (ImageErrors(file, images) != 0) rc = 1;
  }
  if (array) std::printf("]\n");
  std::fflush(stdout);
  return rc;
}
