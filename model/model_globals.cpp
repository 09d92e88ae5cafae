/*
 * Defines the shared drawing state with its starting values: zero paper and extents, a white
 * background, print magnification 1, printer pen columns and line-type pitches, 0.035 mm per
 * pattern dot, all four import resets on and no reference-text list.
 */
#include "model/model_globals.h"

std::u16string JwFileName;
TDateTime JwFileDate;
std::u16string JwDrawTime;
std::u16string JwMemo1;
std::u16string JwMemo2;
std::u16string JwMemo;
double JwPrtBai = 1.0;

double PaperWidth = 0;
double PaperHeight = 0;
double PaperCenterX = 0;
double PaperCenterY = 0;

double ZahyoMinX = 0;
double ZahyoMinY = 0;
double ZahyoMaxX = 0;
double ZahyoMaxY = 0;

int BackColorNo = 0;
int JwwColorMode = 2;
int JwwLtypeMode = 2;
double LtypeDotPitch = 0.035;
int JwwDpiFlag = 0;
bool JwcColorReset = true;
bool JwcLtypeReset = true;
bool JwsColorReset = true;
bool JwsLtypeReset = true;

std::u16string AppFolder;
std::u16string UserFolder;
std::u16string BindImageTemp;

const std::vector<TStr2List>* TextRefList = nullptr;
