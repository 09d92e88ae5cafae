// tovik-cli render FILE OUT [--size WIDTHxHEIGHT] [--fit paper|drawing]
// [--rotate DEGREES] [--mode screen|print]: the drawing as the view shows
// it after opening, into a PNG, PDF or SVG file chosen by OUT's extension,
// in the screen's look for PNG and the printed look for PDF and SVG unless
// --mode says otherwise; a PDF of the paper without a size is the paper at
// its scale.
#include <QGuiApplication>
#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/model_stats.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "foundation/write_target.h"
#include "model/file_opener.h"
#include "render/qt/paper_output.h"
#include "render/qt/render_view.h"
#include "render/attributes.h"

namespace {

// Largest picture side: a raster of 10000 x 10000 already takes 400 MB.
constexpr int kMaxSide = 10000;

std::optional<int> ParseSide(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > kMaxSide) return std::nullopt;
  return v;
}

bool ParseSize(std::string_view s, TRenderOptions& o) {
  const std::size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  const auto w = ParseSide(s.substr(0, x));
  const auto h = ParseSide(s.substr(x + 1));
  if (!w || !h) return false;
  o.width = *w;
  o.height = *h;
  return true;
}

bool ParseDegrees(std::string_view s, double& deg) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), deg);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(deg);
}

bool KnownExtension(const std::u16string& path) {
  const std::u16string ext = FileExtLower(path);
  return ext == u".png" || ext == u".pdf" || ext == u".svg";
}

// Qt's own notes (a missing runtime folder, an image file's oddities) are
// not the command's results: those are the exit code and its messages.
void DropQtMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) std::abort();
}

// Fonts and images need a QGuiApplication, which needs a platform: without
// a display the offscreen one serves.
int RenderWithApplication(const std::u16string& in, const std::u16string& out, std::string_view inName,
                          std::string_view outName, const TRenderOptions& o, bool paperPdf) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(DropQtMessages);
  int argc = 1;
  char name[] = "tovik-cli";
  char* argv[] = {name, nullptr};
  const QGuiApplication app(argc, argv);
  // Nothing is drawn for a file that cannot be written.
  if (const TWriteTarget t = CheckWriteTarget(out); t != TWriteTarget::Ok) return TargetError(outName, t);

  TJwFileOpener opener(RunImageFolder());
  const TJwOpenResult opened = opener.OpenFile(in);
  if (opened.JWtype == 0) return FileError(inName, "not a Jw_cad file of a known version");
  const bool written = paperPdf ? WritePaperPdf(opener.JW, *GraAtt, out,
                                                 {o.mode, DrawingPrintLook(opener), false, o.rotateDeg})
                                  : RenderToFile(opener.JW, out, o);
  if (!written) return FileError(outName, "could not be written");
  const int imagesLeftOut = ImageErrors(inName, OpenedImages(opener));
  if (!opened.ReadOk) return FileError(inName, IncompleteRead(inName, opened.ReadStoppedAt));
  return BlockCutErrors(inName, opened.BlockCyclesCut, opened.BlockLimitReached) | imagesLeftOut;
}

}  // namespace

int RunRender(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  TRenderOptions o;
  bool sized = false;
  bool looked = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (!a.starts_with("--")) {
      files.push_back(a);
      continue;
    }
    if (i + 1 >= args.size()) return Usage("render: an option lacks its value");
    const std::string_view v = args[++i];
    if (a == "--size") {
      if (!ParseSize(v, o)) return Usage("render: --size takes WIDTHxHEIGHT, each 1 to 10000");
      sized = true;
    } else if (a == "--fit") {
      if (v == "paper") {
        o.fit = TRenderFit::Paper;
      } else if (v == "drawing") {
        o.fit = TRenderFit::Drawing;
      } else {
        return Usage("render: --fit takes paper or drawing");
      }
    } else if (a == "--rotate") {
      if (!ParseDegrees(v, o.rotateDeg)) return Usage("render: --rotate takes a number of degrees");
    } else if (a == "--mode") {
      looked = true;
      if (v == "screen") {
        o.mode = TRenderMode::Screen;
      } else if (v == "print") {
        o.mode = TRenderMode::Print;
      } else {
        return Usage("render: --mode takes screen or print");
      }
    } else {
      return Usage("render: unknown option");
    }
  }
  if (files.size() != 2) return Usage("render needs FILE and OUT");
  const std::u16string out = FromFsPath(files[1]);
  if (!KnownExtension(out)) return Usage("render: OUT must end in .png, .pdf or .svg");
  // A picture shows the screen's look, a document the printed one.
  if (!looked) o.mode = FileExtLower(out) == u".png" ? TRenderMode::Screen : TRenderMode::Print;
  // A PDF of the paper is the paper at its scale, unless a size is asked for.
  const bool paperPdf = FileExtLower(out) == u".pdf" && o.fit == TRenderFit::Paper && !sized;
  if (CheckInput(files[0]) != 0) return 1;
  return RenderWithApplication(FromFsPath(files[0]), out, files[0], files[1], o, paperPdf);
}
