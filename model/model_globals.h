// Shared state of the open drawing: file information that text variables and
// summaries read, the paper, the drawing extents and the program's folders.
// The opener writes them; text drawing, the view and the summaries read them.
#pragma once

#include <string>
#include <vector>

#include "foundation/dates.h"

// Text-variable sources.
extern std::u16string JwFileName;  // full path of the open file
extern TDateTime JwFileDate;       // its last-write time (2-second resolution)
extern std::u16string JwDrawTime;  // "h : mm"
extern std::u16string JwMemo1;
extern std::u16string JwMemo2;
extern std::u16string JwMemo;      // JwMemo1 + JwMemo2
extern double JwPrtBai;            // print magnification

// Paper of the open file; its centre is the axis of the view rotation.
extern double PaperWidth;
extern double PaperHeight;
extern double PaperCenterX;
extern double PaperCenterY;

// Drawing extents, written by GetMinMaxZahyo.
extern double ZahyoMinX;
extern double ZahyoMinY;
extern double ZahyoMaxX;
extern double ZahyoMaxY;

// Model settings: how the imports read pens and line types. DataInit gives
// each its value; JwwFileColorSet may switch BackColorNo.
extern int BackColorNo;       // 0 white background, 1 dark
extern int JwwColorMode;      // 1 screen pen columns, 2 printer columns
extern int JwwLtypeMode;      // 1 screen line-type pitches, 2 printer pitches
extern double LtypeDotPitch;  // millimetres per pattern dot
extern int JwwDpiFlag;        // files up to version 420: 0 dots of 0.042 mm, else 0.085 mm
extern bool JwcColorReset;    // JWC and JWK imports reset the colours
extern bool JwcLtypeReset;    // JWC and JWK imports reset the line types
extern bool JwsColorReset;
extern bool JwsLtypeReset;

// Folders, with trailing separator: the executable's, the per-user data
// folder and the per-user folder for extracted bound images.
extern std::u16string AppFolder;
extern std::u16string UserFolder;
extern std::u16string BindImageTemp;

// The open model's reference-text list ("%%" keys), which text drawing on
// the shared state consults; nullptr when there is none.
struct TStr2List;
extern const std::vector<TStr2List>* TextRefList;
