// Measurements of a PDF's first page through poppler's tools (pdfinfo,
// pdftotext, pdftoppm, pdffonts), all in millimetres from the page's top
// left corner: what a ruler on the printed sheet would find.
#pragma once

#include <optional>
#include <string>

namespace pdfprobe {

// True when poppler's tools run; otherwise records a skip (or, under CI, a
// failure) and returns false.
bool RequirePoppler();

struct Size {
  double width = 0;
  double height = 0;
};
std::optional<Size> PageSize(const std::string& pdf);

// The box of the first word equal to word, as the page's text holds it.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<Box> WordBox(const std::string& pdf, const std::string& word);

// The dark run of pixels nearest to (x, y), along a row: its left and right
// ends, at 10 pixels a millimetre.
struct Run {
  double left = 0;
  double right = 0;
};
std::optional<Run> InkRun(const std::string& pdf, double x, double y);

// True when every font of the file is embedded.
bool FontsEmbedded(const std::string& pdf);

}  // namespace pdfprobe

#define TOVIK_REQUIRE_POPPLER()                                                          \
  do {                                                                                   \
    if (!pdfprobe::RequirePoppler()) GTEST_SKIP() << "poppler-utils is not installed"; \
  } while (0)
