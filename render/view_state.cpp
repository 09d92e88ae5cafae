/*
 * Defines the screen's single view and binds each field's own name to its storage.
 */
#include "render/view_state.h"

TDspView DspView;
double& DspMinX = DspView.DspMinX;
double& DspMinY = DspView.DspMinY;
double& DspMaxX = DspView.DspMaxX;
double& DspMaxY = DspView.DspMaxY;
double& DspScale = DspView.DspScale;
int& DspWidth = DspView.DspWidth;
int& DspHeight = DspView.DspHeight;
