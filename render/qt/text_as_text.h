// Text drawn as the paint device's own text (QPainter::drawText): on a PDF
// it can be selected and searched, Japanese included, with its fonts
// embedded; on SVG it is a text element.
#pragma once

#include <QPainter>

#include <cstdint>
#include <string_view>

#include "render/canvas.h"
#include "render/qt/glyph_cache.h"

// The text laid out at the top left of box in face at font.size pixels,
// with its underline and strike-out bits, m applied on top of the
// painter's transform, as TCanvas::FillText places it.
void DrawTextAsText(QPainter& p, const TFontFace& face, std::uint32_t color, const TFontSpec& font,
                    std::u16string_view text, const TRectD& box, const TAffine& m);
