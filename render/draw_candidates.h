// The entries a render visits: those the model's spatial index places
// within reach of what the TGraph draws (its window, or its band of rows of
// the picture), or every entry when the model has no index for its list.
// Every other entry is culled by the primitives anyway and keeps the draw
// result -1.
#pragma once

#include "model/jw_data.h"
#include "model/spatial_index.h"

class TGraph;

// How far beyond an element's own extent (the index's) what g draws may
// reach, in drawing units.
double DrawnReach(const TJwData& jw, TGraph& g);
// Sets in visit (one bit per entity-list entry) the entries g may draw.
void DrawCandidates(const TJwData& jw, TGraph& g, TEntryBits& visit);
