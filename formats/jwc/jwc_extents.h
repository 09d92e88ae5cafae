// Extents rules shared by the JWC and JWK documents.
#pragma once

#include "formats/jwc/jwc_records.h"

// Widens the box (MinMaxAdd, divisor d) by the points of an arc that bound
// it: the four axis points of a full ellipse; otherwise its two ends and the
// axis points its sweep passes.
void AddJwcArcExtents(const TEntJwcArc2& a, double d, double& minX, double& minY, double& maxX, double& maxY);

// A box that is a single point becomes 20 wide and high around it.
void WidenPointBox(double& minX, double& minY, double& maxX, double& maxY);
