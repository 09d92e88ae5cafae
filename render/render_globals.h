// Shared state of the rendering subsystem: the view window and scale that
// the view writes and the primitives read, the one graphic-attribute object,
// the shared drawing object of the current render, its point buffers and the
// reference-text list that text drawing consults.
#pragma once

#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "render/attributes.h"

// Visible window in drawing coordinates (in the rotated frame), pixels per
// drawing unit and the drawing area's size in whole pixels.
extern double DspMinX;
extern double DspMinY;
extern double DspMaxX;
extern double DspMaxY;
extern double DspScale;
extern int DspWidth;
extern int DspHeight;

// Created by the model for every drawing opened; empty before the first.
extern std::unique_ptr<TgraAttribute> GraAtt;

// A device point of the polyline and solid primitives.
struct TPolyPt {
  float x = 0;
  float y = 0;
};

// Point buffers of the primitives: DrawPts in drawing coordinates, PolyPts in
// device coordinates. Callers fill DrawPts, call a polyline or solid
// primitive and empty it again; every primitive that fills one empties it
// before returning.
extern std::vector<TVec> DrawPts;
extern std::vector<TPolyPt> PolyPts;
inline int DrawPtsN() { return static_cast<int>(DrawPts.size()); }
inline int PolyPtsN() { return static_cast<int>(PolyPts.size()); }

// The drawing object of the current render (defined with TGraph, in the
// drawing library).
class TGraph;
extern std::unique_ptr<TGraph> Gra;

// The model's reference-text list ("%%" keys); nullptr when there is none.
struct TStr2List;
extern const std::vector<TStr2List>* TextRefList;
