// Extents rules shared by the JWC and JWK documents.
#pragma once

#include "foundation/curves.h"
#include "formats/jwc/jwc_records.h"

// Widens the box (MinMaxAdd, divisor d) by the points of an arc that bound
// it: the four axis points of a full ellipse; otherwise its two ends and the
// axis points its sweep passes.
void AddJwcArcExtents(const TEntJwcArc2& a, double d, double& minX, double& minY, double& maxX, double& maxY);

// Widens the document's box MinWx .. MaxWy (divisor d) by both ends of every
// line, every arc, both ends of every text whose start and end differ, and
// every point.
template <class Doc>
void AddJwcElementExtents(Doc& doc, double d) {
  for (const TEntJwcLine& e : doc.EntLine) {
    MinMaxAdd(doc.MinWx, doc.MinWy, doc.MaxWx, doc.MaxWy, e.x1, e.y1, d);
    MinMaxAdd(doc.MinWx, doc.MinWy, doc.MaxWx, doc.MaxWy, e.x2, e.y2, d);
  }
  for (const TEntJwcArc2& e : doc.EntArc) AddJwcArcExtents(e, d, doc.MinWx, doc.MinWy, doc.MaxWx, doc.MaxWy);
  for (const TEntJwcMoji2& e : doc.EntMoji) {
    if (e.x1 == e.x2 && e.y1 == e.y2) continue;
    MinMaxAdd(doc.MinWx, doc.MinWy, doc.MaxWx, doc.MaxWy, e.x1, e.y1, d);
    MinMaxAdd(doc.MinWx, doc.MinWy, doc.MaxWx, doc.MaxWy, e.x2, e.y2, d);
  }
  for (const TEntJwcTen& e : doc.EntTen) MinMaxAdd(doc.MinWx, doc.MinWy, doc.MaxWx, doc.MaxWy, e.x, e.y, d);
}

// A box that is a single point becomes 20 wide and high around it.
void WidenPointBox(double& minX, double& minY, double& maxX, double& maxY);
