// The picture of the open drawing on Qt's paint devices: a raster image, a
// PDF file or an SVG file (both vector).
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

#include "model/jw_data.h"
#include "render/render_scene.h"

// A picture of o.width by o.height pixels.
QImage RenderImage(TJwData& jw, const TRenderOptions& o);

// Writes the picture to path in the format of its extension (lower or upper
// case): ".png", ".pdf" (a page of o.width by o.height pixels at 96 dpi)
// or ".svg", texts as text in the vector formats. False when the extension
// is none of them or the file could not be written; an existing file is
// replaced only by a complete one.
bool RenderToFile(TJwData& jw, const std::u16string& path, const TRenderOptions& o);

// The same for a ".png" or ".svg" file with the tables shown, reading the
// model only: the screen's view and the model's draw results stay as they
// are, so the window may take a picture while its worker draws.
bool WritePicture(const TJwData& jw, const TgraAttribute& shown, const std::u16string& path, const TRenderOptions& o);

// Writes the bytes to path whole or not at all; false for no bytes.
bool SaveWhole(const std::u16string& path, const QByteArray& bytes);
