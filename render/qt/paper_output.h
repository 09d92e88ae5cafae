// The drawing at its scale on paged devices: a PDF page the size of its
// paper, or a printer's sheet, which may be smaller and then take the paper
// scaled down to fit.
#pragma once

#include <QPageLayout>
#include <QPainter>

#include <string>

#include "model/jw_data.h"
#include "render/paper_page.h"
#include "render/render_scene.h"

struct TPaperOutput {
  TRenderMode mode = TRenderMode::Print;
  TPrintLook look;   // of print mode
  bool fit = false;  // a paper larger than the sheet is scaled down to it
  double rotateDeg = 0;
};

// The paper's page: its size in millimetres, landscape when it is wider
// than high, without margins.
QPageLayout PaperPageLayout(const TPaper& paper);

// Paints the drawing with the tables shown (their layer states included) on
// a painter active on a paged device whose whole page is the sheet (a
// printer set to its full page, a PDF writer without margins): the paper's
// centre at the sheet's, vector paths and texts as text.
void PaintPaper(const TJwData& jw, const TgraAttribute& shown, QPainter& painter, const TPaperOutput& o);

// A one-page PDF of the open drawing's paper, the drawing on it at its
// scale: 10 mm of the drawing are 10 mm of the page. Written whole or not at
// all.
bool WritePaperPdf(const TJwData& jw, const TgraAttribute& shown, const std::u16string& path, const TPaperOutput& o);
