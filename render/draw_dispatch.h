// The drawing dispatch: every visible element of the model drawn through a
// TGraph, images first, then solids, then lines, arcs, points and texts,
// with the draw result of each entity-list entry (edf) that the searches
// rely on. The forms without a TGraph draw through the shared Gra and keep
// the results in the model; without Gra or GraAtt they draw nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/jww/jww_records.h"
#include "model/jw_data.h"

class TGraph;

// Draw results of the entity list, one per entry, in its order.
using TDrawResults = std::vector<std::int8_t>;

// Draws every element visible under g's attributes; edf receives one result
// per entry (-1 when hidden).
void GLDrawALL(const TJwData& jw, TGraph& g, TDrawResults& edf);
// Draws entry id if visible, in dcol when non-zero (ARGB).
void GLDraw1(const TJwData& jw, TGraph& g, int id, std::uint32_t dcol);

// The same through Gra, keeping the results in the entries' edf.
void GLDrawALL(TJwData& jw);
void GLDraw1(const TJwData& jw, int id, std::uint32_t dcol);

// One element each, with the pen of its attributes (dcol overriding the
// colour when non-zero); dispmode draws line types, pen widths and pictures.
// Each returns the primitive's result code.
int GLDrawLine(TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwLine& e);
int GLDrawEnko(TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwEnko& e);
int GLDrawTen(TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwTen& e);
// Texts take the scale of their layer group from the model for the text
// variables.
int GLDrawMoji(const TJwData& jw, TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e);
// Image references ("^@BM"); "%temp%" names the model's bound-image folder.
int GLDrawImage(const TJwData& jw, TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e);
int GLDrawSolid(TGraph& g, bool dispmode, std::uint32_t dcol, const TEntJwwSolid& e);
