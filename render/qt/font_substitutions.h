// Drawings name the fonts of Japanese Windows; here they are mapped to the
// metric-compatible IPA fonts (Debian's fonts-ipafont-gothic and
// fonts-ipafont-mincho), so Japanese text keeps its widths and never falls
// back to boxes.
#pragma once

// Registers the substitutions with Qt once; later calls do nothing. Needs a
// QGuiApplication.
void InstallJapaneseFontSubstitutions();
