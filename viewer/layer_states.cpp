/*
 * Turns button tags and mouse releases into TLayAction values and applies them to a TgraAttribute
 * through TLayerStates. LayBtnReleaseAction or LayBtnCurrentAction first picks an op and a 0..15
 * number from the tag ranges. Perform then dispatches to one of six changes, each of which writes
 * group or layer states, or jwvCLay, and raises jwvLayFlg whenever it returns true. The "All"
 * buttons keep their last state in allsw1 and allsw2, which LayBtnDefaultClick resets to 2 when it
 * restores the file's states.
 */
#include "viewer/layer_states.h"

#include <vector>

#include "viewer/mouse_buttons.h"

namespace {

constexpr int kLayersPerGroup = 16;

int NextState(int state) { return (state + 1) % 3; }

bool ValidNo(int n) { return n >= 0 && n < kLayersPerGroup; }

// The current group, or -1 when jwvCLay names no layer.
int CurrentGroup(const TgraAttribute& att) {
  // Example: jwvCLay 37 gives group 2 (37 / 16). A value outside 0..jwvLayN()-1 gives -1, which
  // every caller treats as no current group.
  return att.jwvCLay >= 0 && att.jwvCLay < att.jwvLayN() ? att.jwvCLay / kLayersPerGroup : -1;
}

// Callers check CurrentGroup first. Without that check, a negative jwvCLay gives a negative
// remainder (-1 % 16 is -1), which matches no valid n.
int CurrentLayerNo(const TgraAttribute& att) { return att.jwvCLay % kLayersPerGroup; }

TLayAction TagAction(int tag, TLayOp groupOp, TLayOp layerOp) {
  // Example: tag 5 gives {groupOp, 4} and tag 20 gives {layerOp, 2}. Tag 0 or any tag above 34
  // gives None with n -1, which Perform ignores.
  if (tag >= kLayTagGroupFirst && tag < kLayTagGroupAll) return {groupOp, tag - kLayTagGroupFirst};
  if (tag == kLayTagGroupAll) return {TLayOp::StatG_All};
  if (tag >= kLayTagLayerFirst && tag < kLayTagLayerAll) return {layerOp, tag - kLayTagLayerFirst};
  if (tag == kLayTagLayerAll) return {TLayOp::StatL_All};
  return {};
}

TLayAction StateAction(int tag) { return TagAction(tag, TLayOp::StatG, TLayOp::StatL); }

}  // namespace

TLayAction LayBtnCurrentAction(int tag) { return TagAction(tag, TLayOp::CurG, TLayOp::CurL); }

TLayAction LayBtnReleaseAction(int tag, int bits, double heldSeconds) {
  const bool primary = (bits & kBtnPrimary) != 0;
  // When both buttons are set, a quick release still counts as primary. The "All" tags map to
  // StatG_All or StatL_All whichever op is passed, so they cycle on both paths.
  if (primary && heldSeconds <= kLayBtnClickSeconds) return StateAction(tag);
  if (primary || (bits & kBtnRight) != 0) return LayBtnCurrentAction(tag);
  return {};
}

bool IsLayBtnKey(int key, char16_t ch) { return key == 13 || key == 10 || ch == u' '; }

bool TLayerStates::Perform(TgraAttribute& att, TLayAction action) {
  switch (action.op) {
    case TLayOp::StatG: return LayBtnChgLayStatG(att, action.n);
    case TLayOp::StatG_All: return LayBtnChgLayStatG_All(att);
    case TLayOp::CurG: return LayBtnChgLayCurG(att, action.n);
    case TLayOp::StatL: return LayBtnChgLayStatL(att, action.n);
    case TLayOp::StatL_All: return LayBtnChgLayStatL_All(att);
    case TLayOp::CurL: return LayBtnChgLayCurL(att, action.n);
    case TLayOp::None: break;
  }
  return false;
}

bool TLayerStates::LayBtnChgLayStatG(TgraAttribute& att, int n) {
  if (!ValidNo(n) || n == CurrentGroup(att)) return false;
  att.SetAttrGLayer(n, NextState(att.GetAttrGLayerState(n)));
  att.jwvLayFlg = true;
  return true;
}

bool TLayerStates::LayBtnChgLayStatG_All(TgraAttribute& att) {
  // allsw1 steps before it is used, so the first press turns 2 into 0 and hides every group but
  // the current one. With no current group (g -1), every group changes.
  allsw1 = NextState(allsw1);
  const int g = CurrentGroup(att);
  for (int i = 0; i < att.jwvGLayN(); ++i) {
    if (i != g) att.SetAttrGLayer(i, allsw1);
  }
  att.jwvLayFlg = true;
  return true;
}

bool TLayerStates::LayBtnChgLayCurG(TgraAttribute& att, int n) {
  if (!ValidNo(n) || n == CurrentGroup(att)) return false;
  // Example: n 3 with remembered layer 5 gives jwvCLay 53, and group 3 is forced to state 2.
  att.jwvCLay = n * kLayersPerGroup + att.GetAttrGLayerLayer(n);
  att.SetAttrGLayer(n, 2);
  att.jwvLayFlg = true;
  return true;
}

bool TLayerStates::LayBtnChgLayStatL(TgraAttribute& att, int n) {
  const int g = CurrentGroup(att);
  if (g < 0 || !ValidNo(n) || n == CurrentLayerNo(att)) return false;
  // Example: group 2 and n 4 give absolute layer 36.
  const int layer = g * kLayersPerGroup + n;
  att.SetAttrLayer(layer, NextState(att.GetAttrLayerState(layer)));
  att.jwvLayFlg = true;
  return true;
}

bool TLayerStates::LayBtnChgLayStatL_All(TgraAttribute& att) {
  const int g = CurrentGroup(att);
  if (g < 0) return false;
  allsw2 = NextState(allsw2);
  for (int l = 0; l < kLayersPerGroup; ++l) {
    if (l != CurrentLayerNo(att)) att.SetAttrLayer(g * kLayersPerGroup + l, allsw2);
  }
  att.jwvLayFlg = true;
  return true;
}

bool TLayerStates::LayBtnChgLayCurL(TgraAttribute& att, int n) {
  const int g = CurrentGroup(att);
  if (g < 0 || !ValidNo(n) || n == CurrentLayerNo(att)) return false;
  // The group records n before jwvCLay moves, so a later CurG on this group returns to the same
  // layer.
  att.SetAttrGLayerLayer(g, n);
  att.jwvCLay = g * kLayersPerGroup + n;
  att.SetAttrLayer(att.jwvCLay, 2);
  att.jwvLayFlg = true;
  return true;
}

void TLayerStates::LayBtnDefaultClick(TgraAttribute& att) {
  allsw1 = 2;
  allsw2 = 2;
  std::vector<int> counts;
  // The element counts (num) are saved here and written back after RestoreLayer, so only the
  // states return. If the list length changes, the copy stops at the shorter length.
  counts.reserve(att.jwvLay.size());
  for (const TjwvLayer& l : att.jwvLay) counts.push_back(l.num);
  att.RestoreLayer();
  for (std::size_t i = 0; i < counts.size() && i < att.jwvLay.size(); ++i) att.jwvLay[i].num = counts[i];
  att.jwvLayFlg = true;
}
