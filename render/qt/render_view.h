// The picture of the open drawing on Qt's paint devices: a raster image, a
// PDF file or an SVG file (both vector).
#pragma once

#include <QImage>

#include <string>

#include "model/jw_data.h"
#include "render/render_scene.h"

// A picture of o.width by o.height pixels.
QImage RenderImage(TJwData& jw, const TRenderOptions& o);

// Writes the picture to path in the format of its extension (lower or upper
// case): ".png", ".pdf" (a page of o.width by o.height pixels at 96 dpi)
// or ".svg". False when the extension is none of them or the file could
// not be written.
bool RenderToFile(TJwData& jw, const std::u16string& path, const TRenderOptions& o);
