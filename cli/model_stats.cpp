#include "cli/model_stats.h"

#include <string_view>

#include "cli/temp_folder.h"
#include "model/file_opener.h"
#include "model/model_globals.h"

namespace {

void WriteNumbers(JsonWriter& j, std::initializer_list<double> values) {
  j.BeginArray();
  for (const double v : values) j.Double(v);
  j.EndArray();
}

}  // namespace

const std::u16string& RunImageFolder() {
  static const CliTempFolder folder("tovik-cli-");
  static const std::u16string path = folder.Folder();
  return path;
}

bool OpenModel(TJwFileOpener& o, std::string_view format, const std::u16string& path) {
  if (format == "JWW") return o.OpenFileJWW(path);
  if (format == "JWS") return o.OpenFileJWS(path);
  if (format == "JWC") return o.OpenFileJWC(path);
  if (format == "JWK") return o.OpenFileJWK(path);
  return false;
}

void WriteModelStats(JsonWriter& j, const CliFormat* format, const std::u16string& path) {
  // The extents of one file must not depend on the files before it.
  ZahyoMinX = ZahyoMinY = ZahyoMaxX = ZahyoMaxY = 0;
  TJwFileOpener opener(RunImageFolder());
  if (format == nullptr || !OpenModel(opener, format->name, path)) {
    j.Key("model").Null();
    j.Key("extents").Null();
    j.Key("paper").Null();
    return;
  }
  const TJwData& m = opener.JW;
  j.Key("model").BeginObject();
  j.Key("lines").Int(m.EntLineN());
  j.Key("arcs").Int(m.EntEnkoN());
  j.Key("points").Int(m.EntTenN());
  j.Key("texts").Int(m.EntMojiN());
  j.Key("solids").Int(m.EntSolidN());
  j.EndObject();
  j.Key("extents");
  WriteNumbers(j, {ZahyoMinX, ZahyoMinY, ZahyoMaxX, ZahyoMaxY});
  j.Key("paper");
  WriteNumbers(j, {PaperWidth, PaperHeight, PaperCenterX, PaperCenterY});
}
