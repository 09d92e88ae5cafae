// A whole picture drawn on several threads: the picture is cut into bands
// of rows, and each thread draws band after band with its own painter on
// the band's rows of the one image, visiting only the elements that may
// reach them. Every band keeps the picture's view, so the image is the one
// a single canvas draws, pixel for pixel.
#pragma once

#include <QImage>

#include "model/jw_data.h"
#include "render/render_scene.h"

// Threads a render uses: the processor's cores, at most kMaxRenderThreads.
int RenderThreads();
constexpr int kMaxRenderThreads = 8;

// The picture of the model in the context's view, view.DspWidth by
// view.DspHeight pixels of format (32 bits a pixel), as RenderSceneView
// draws it; threads below 2 draw it on the caller's thread alone. edf
// receives the draw results.
QImage RenderSceneImage(const TJwData& jw, const TRenderContext& context, double rotateDeg, TRenderMode mode,
                        int threads, TDrawResults& edf, QImage::Format format = QImage::Format_ARGB32_Premultiplied);
