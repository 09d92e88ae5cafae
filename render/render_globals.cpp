/*
 * Storage for the rendering globals: view window, scale and size, the attribute object, point
 * buffers and reference-text list.
 */
#include "render/render_globals.h"

double DspMinX = 0;
double DspMinY = 0;
double DspMaxX = 0;
double DspMaxY = 0;
double DspScale = 1.0;
int DspWidth = 0;
int DspHeight = 0;

std::unique_ptr<TgraAttribute> GraAtt;

std::vector<TVec> DrawPts;
std::vector<TPolyPt> PolyPts;

const std::vector<TStr2List>* TextRefList = nullptr;
