// The drawing dispatch: every visible element of the model drawn through
// the current Gra, images first, then solids, then lines, arcs, points and
// texts, each entity-list entry keeping the draw result (edf) that the
// searches rely on. Gra must exist with its canvas, view window and scale
// set up; without Gra or GraAtt nothing is drawn.
#pragma once

#include <cstdint>

#include "formats/jww/jww_records.h"
#include "model/jw_data.h"

// Draws every visible element; sets edf of every entry (-1 when hidden).
void GLDrawALL(TJwData& jw);
// Draws entry id if visible, in dcol when non-zero (ARGB); edf unchanged.
void GLDraw1(const TJwData& jw, int id, std::uint32_t dcol);

// One element each, with the pen of its attributes (dcol overriding the
// colour when non-zero); dispmode draws line types, pen widths and pictures.
// Each returns the primitive's result code.
int GLDrawLine(bool dispmode, std::uint32_t dcol, const TEntJwwLine& e);
int GLDrawEnko(bool dispmode, std::uint32_t dcol, const TEntJwwEnko& e);
int GLDrawTen(bool dispmode, std::uint32_t dcol, const TEntJwwTen& e);
// Texts take the scale of their layer group from the model for the text
// variables.
int GLDrawMoji(const TJwData& jw, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e);
// Image references ("^@BM"); "%temp%" names the model's bound-image folder.
int GLDrawImage(const TJwData& jw, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e);
int GLDrawSolid(bool dispmode, std::uint32_t dcol, const TEntJwwSolid& e);
