// The open drawing as a DXF file for CAD programs: DXF R2010, UTF-8, real
// millimetres (paper millimetres times the scale of each layer group), one
// layer per Jw_cad layer that holds elements, pen colours, line types and
// widths, block definitions kept as blocks with their inserts, dimensions
// as blocks of their parts, images as IMAGE entities with their files
// beside the DXF.
#pragma once

#include <string>
#include <vector>

#include "export/dxf_entities.h"
#include "foundation/write_target.h"

class TJwFileOpener;
class TgraAttribute;

enum class TDxfProblem {
  None,
  NoDrawing,    // no drawing is open
  Target,       // the path cannot be written (see target)
  WriteFailed,  // writing failed; an existing file of that name is as it was
};

struct TDxfExportResult {
  TDxfProblem problem = TDxfProblem::None;
  TWriteTarget target = TWriteTarget::Ok;
  TDxfLeftOut leftOut;
  // Placements left out: of a block that would contain itself, and of a
  // block the file does not define.
  int blockCyclesCut = 0;
  int blocksUndefined = 0;
  // Image files written beside the DXF.
  std::vector<std::u16string> imageFiles;
  bool Ok() const { return problem == TDxfProblem::None; }
};

// Writes the open drawing of files to path, with the layer states and
// colour and line-type tables of a (hidden layers are off, display-only
// ones locked). The DXF and its images are each written whole or not at
// all: an existing file is replaced only by a complete one.
TDxfExportResult ExportDxf(const TJwFileOpener& files, const TgraAttribute& a, const std::u16string& path);
