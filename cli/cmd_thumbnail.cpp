// tovik-cli thumbnail FILE OUT [--size N]: the paper as the view shows it
// after opening, in a PNG whose longer side is N pixels, for file managers
// (the freedesktop thumbnailer calls it with %i %o --size %s).
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_format.h"
#include "cli/model_stats.h"
#include "cli/temp_folder.h"
#include "foundation/file_bytes.h"
#include "foundation/paths.h"
#include "model/file_opener.h"
#include "model/model_globals.h"
#include "render/qt/render_view.h"

namespace {

// File managers ask for 128, 256, 512 or 1024 (the thumbnail sizes normal
// to xx-large); 16, the smallest icon, is the least that still shows a plan.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 1024;
constexpr int kDefaultSide = 256;

std::optional<int> ParseSide(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < kMinSide || v > kMaxSide) return std::nullopt;
  return v;
}

// The paper's proportions with the longer side `side`; square when the
// paper has no usable size (an empty figure).
TRenderOptions PaperPicture(int side) {
  TRenderOptions o;
  o.fit = TRenderFit::Paper;
  o.width = side;
  o.height = side;
  const double ratio = PaperHeight / PaperWidth;
  if (!std::isfinite(ratio) || ratio <= 0) return o;
  const auto shorter = [side](double r) { return std::clamp(static_cast<int>(std::lround(side * r)), 1, side); };
  if (ratio < 1) {
    o.height = shorter(ratio);
  } else {
    o.width = shorter(1 / ratio);
  }
  return o;
}

TWriteResult WritePng(const QImage& image, const std::u16string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {TWriteTarget::WriteFailed};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.constData());
  return WriteFileAtomic(ToFsPath(path), std::span(bytes, static_cast<std::size_t>(png.size())));
}

// Qt's own notes (a missing runtime folder, an image file's oddities) are
// not the command's results: those are the exit code and its messages.
void DropQtMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) std::abort();
}

int Thumbnail(std::string_view inName, std::string_view outName, int side) {
  if (CheckInput(inName) != 0) return 1;
  const CliTempFolder temp("tovik-thumbnail-");
  if (temp.Folder().empty()) return FileError(inName, "cannot create a temporary folder for its images");
  // File managers run thumbnailers without a display, often without a
  // session: Qt would then make a runtime folder in the temporary folder
  // and leave it there, so the private folder serves.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) setenv("XDG_RUNTIME_DIR", ToFsPath(temp.Folder()).c_str(), 1);
  qInstallMessageHandler(DropQtMessages);
  int argc = 1;
  char name[] = "tovik-cli";
  char* argv[] = {name, nullptr};
  const QGuiApplication app(argc, argv);

  const std::u16string in = FromFsPath(inName);
  const CliFormat* format = DetectFormat(in);
  TJwFileOpener opener(temp.Folder());
  if (format == nullptr || !OpenModel(opener, format->name, in)) {
    return FileError(inName, "not a Jw_cad file of a known version");
  }
  if (const TWriteResult r = WritePng(RenderImage(opener.JW, PaperPicture(side)), FromFsPath(outName)); !r) {
    return TargetError(outName, r.problem);
  }
  if (!opener.ReadOk) return FileError(inName, IncompleteRead(inName, opener.ReadStoppedAt));
  return 0;
}

}  // namespace

int RunThumbnail(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  int side = kDefaultSide;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (!a.starts_with("--")) {
      files.push_back(a);
    } else if (a == "--size" && i + 1 < args.size()) {
      const auto v = ParseSide(args[++i]);
      if (!v) {
        return Usage("thumbnail: --size takes a number of pixels from " + std::to_string(kMinSide) + " to " +
                     std::to_string(kMaxSide));
      }
      side = *v;
    } else {
      return Usage(a == "--size" ? "thumbnail: --size lacks its value" : "thumbnail: unknown option");
    }
  }
  if (files.size() != 2) return Usage("thumbnail needs FILE and OUT");
  return Thumbnail(files[0], files[1], side);
}
