// The layer strip's logic: switching the 16 layer groups and the 16 layers
// of the current group between hidden (0), display only (1) and normal (2),
// choosing the current group and layer, and restoring the file's states.
// Every change raises jwvLayFlg so that the view redraws.
#pragma once

#include "render/attributes.h"

// Button tags: group buttons 1 to 16, the group "All" button 17, layer
// buttons 18 to 33, the layer "All" button 34.
enum : int {
  kLayTagGroupFirst = 1,
  kLayTagGroupAll = 17,
  kLayTagLayerFirst = 18,
  kLayTagLayerAll = 34,
};

// A press on a group or layer button is a state action when the primary
// button is released within this time; held longer, it is a current action.
constexpr double kLayBtnClickSeconds = 0.5;

enum class TLayOp { None, StatG, StatG_All, CurG, StatL, StatL_All, CurL };
struct TLayAction {
  TLayOp op = TLayOp::None;
  int n = -1;  // the group or layer 0..15 of StatG, CurG, StatL and CurL
  bool operator==(const TLayAction&) const = default;
};

// The action of a release on the button with this tag. bits: the buttons of
// the press and the release (viewer/mouse_buttons.h); heldSeconds: from
// press to release. The primary button released in time gives the state
// action, held longer or the right button the current action; the "All"
// buttons cycle in both cases.
TLayAction LayBtnReleaseAction(int tag, int bits, double heldSeconds);
// The current action of the button with this tag, which Enter, Return and
// Space perform.
TLayAction LayBtnCurrentAction(int tag);
// Enter or Return (key codes 13 and 10) or a typed space.
bool IsLayBtnKey(int key, char16_t ch);

// The strip's own state: what each "All" button gave last. The state changes
// return false, changing nothing, for a number outside 0..15 and for the
// current group or layer.
struct TLayerStates {
  int allsw1 = 2;  // group "All"; the first use gives 0
  int allsw2 = 2;  // layer "All"

  bool Perform(TgraAttribute& att, TLayAction action);

  // Group n steps 0 -> 1 -> 2 -> 0.
  bool LayBtnChgLayStatG(TgraAttribute& att, int n);
  // Every group but the current one gets the next of allsw1's states.
  bool LayBtnChgLayStatG_All(TgraAttribute& att);
  // Group n becomes current with the layer it remembers, in state 2.
  bool LayBtnChgLayCurG(TgraAttribute& att, int n);
  // Layer n of the current group steps 0 -> 1 -> 2 -> 0.
  bool LayBtnChgLayStatL(TgraAttribute& att, int n);
  // Every layer of the current group but the current one gets the next of
  // allsw2's states.
  bool LayBtnChgLayStatL_All(TgraAttribute& att);
  // Layer n of the current group becomes current, in state 2; the group
  // remembers it.
  bool LayBtnChgLayCurL(TgraAttribute& att, int n);
  // "Ｄ": the states the file was read with; the element counts stay.
  void LayBtnDefaultClick(TgraAttribute& att);
};
