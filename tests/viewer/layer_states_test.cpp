/*
 * Tests the layer panel in three parts: how a release or a key on a panel button maps to an
 * action, how TLayerStates changes group and layer states and the current layer in a
 * TgraAttribute, and how LayBtnDisp turns the attribute into button texts, marks, colours and
 * labels. Every test starts from OpenedDrawing, whose states were stored as the file's before any
 * change, so the default button has something to restore. States are 0 hidden, 1 display only and
 * 2 shown, as the display cases name them. Checks read them as strings of digits, along with the
 * redraw flag jwvLayFlg.
 */
#include "viewer/layer_states.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/strings.h"
#include "viewer/layer_display.h"
#include "viewer/mouse_buttons.h"

namespace {

// Opaque red and opaque black as ARGB values, the two mark colours the display tests expect.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A drawing as the import leaves it: layer 3 of group 2 current, named
// groups and layers, the states stored as the file's, then elements counted.
TgraAttribute OpenedDrawing() {
  // Every group starts at state 2, with group 2 remembering layer 3. All 256 layers are named "L",
  // then layer 35 gets its own name and group 2 its name and a scale of 0.01. Layers are indexed
  // group * 16 + layer, so the current layer 35 is layer 3 of group 2. BackupLayer stores these as
  // the file's states. The flag is lowered afterwards so each test sees only its own redraw
  // requests.
  TgraAttribute att;
  for (int g = 0; g < 16; ++g) att.SetAttrGLayer(g, 2, g == 2 ? 3 : 0, 100, u"G" + std::u16string(1, u'a' + g));
  for (int l = 0; l < 256; ++l) att.SetAttrLayer(l, 2, u"L");
  att.SetAttrLayer(2 * 16 + 3, 2, u"柱");
  att.SetAttrGLayer(2, u"壁");
  att.SetAttrGLayer(2, 0.01);
  att.jwvCLay = 2 * 16 + 3;
  att.BackupLayer();
  att.jwvLayFlg = false;
  return att;
}

std::string GroupStates(const TgraAttribute& att) {
  std::string s;
  // One digit per group, for example "2222202222222222" when group 5 is at 0.
  for (const TjwvGLayer& g : att.jwvGLay) s += static_cast<char>('0' + g.sta);
  return s;
}

std::string LayerStates(const TgraAttribute& att, int group) {
  std::string s;
  // The 16 layers of a group sit at group * 16 to group * 16 + 15 in jwvLay.
  for (int l = 0; l < 16; ++l) s += static_cast<char>('0' + att.jwvLay[static_cast<std::size_t>(group * 16 + l)].sta);
  return s;
}

// Tags 1 to 16 are group buttons and 18 to 33 layer buttons, their indices being the tag minus 1
// or minus 18; 17 and 34 are the two All buttons. A release held at most 0.5 with left, touch, or
// left with shift gives the state action. A longer hold, the right button or a held pen gives the
// current action. All buttons give their state action either way. Other buttons and tags outside 1
// to 34 give no action.
TEST(LayBtnReleaseAction, ShortPrimaryIsTheStateActionLongOrRightTheCurrentAction) {
  const struct Case {
    const char* name;
    int tag;
    int bits;
    double held;
    TLayAction action;
  } cases[] = {
      {"group, short left", 1, kBtnLeft, 0.1, {TLayOp::StatG, 0}},
      {"group, exactly the limit", 16, kBtnLeft, 0.5, {TLayOp::StatG, 15}},
      {"group, held", 6, kBtnLeft, 0.51, {TLayOp::CurG, 5}},
      {"group, right", 6, kBtnRight, 0.1, {TLayOp::CurG, 5}},
      {"group, touch", 3, kBtnTouch, 0.2, {TLayOp::StatG, 2}},
      {"group, pen held", 3, kBtnPen, 2, {TLayOp::CurG, 2}},
      {"group, left with shift", 3, kBtnLeft | kBtnShift, 0.2, {TLayOp::StatG, 2}},
      {"group All, short", 17, kBtnLeft, 0.1, {TLayOp::StatG_All}},
      {"group All, right", 17, kBtnRight, 0.1, {TLayOp::StatG_All}},
      {"layer, short", 18, kBtnLeft, 0.1, {TLayOp::StatL, 0}},
      {"layer, held", 33, kBtnLeft, 1, {TLayOp::CurL, 15}},
      {"layer All, held", 34, kBtnLeft, 1, {TLayOp::StatL_All}},
      {"middle button", 5, kBtnMiddle, 0.1, {}},
      {"no button", 5, 0, 0.1, {}},
      {"the D button's tag", 0, kBtnLeft, 0.1, {}},
      {"tag beyond the strip", 35, kBtnRight, 0.1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayBtnReleaseAction(c.tag, c.bits, c.held), c.action);
  }
}

TEST(LayBtnKey, EnterReturnAndSpacePerformTheCurrentAction) {
  // Key code 13 or 10, or the space character, triggers the button; a tab or a letter does not.
  // Tag 4 maps to group 3 and tag 20 to layer 2, while tag 17 keeps its All state action.
  EXPECT_TRUE(IsLayBtnKey(13, 0));
  EXPECT_TRUE(IsLayBtnKey(10, 0));
  EXPECT_TRUE(IsLayBtnKey(0, u' '));
  EXPECT_FALSE(IsLayBtnKey(32, u'a'));
  EXPECT_FALSE(IsLayBtnKey(9, 0));
  EXPECT_EQ(LayBtnCurrentAction(4), (TLayAction{TLayOp::CurG, 3}));
  EXPECT_EQ(LayBtnCurrentAction(17), (TLayAction{TLayOp::StatG_All}));
  EXPECT_EQ(LayBtnCurrentAction(20), (TLayAction{TLayOp::CurL, 2}));
}

// Clicks that change nothing and leave the redraw flag down.
TEST(TLayerStates, IgnoredClicks) {
  // Each case starts from a fresh drawing. Indices outside 0 to 15, an empty action, and any
  // action on the current group or layer itself leave everything unchanged: the states, current
  // layer 35, group 2's remembered layer 3 and the lowered flag. Perform returns false.
  const struct Case {
    const char* name;
    TLayAction action;
  } cases[] = {
      {"short click on the current layer", {TLayOp::StatL, 3}},
      {"long press on the current layer", {TLayOp::CurL, 3}},
      {"short click on the current group", {TLayOp::StatG, 2}},
      {"long press on the current group", {TLayOp::CurG, 2}},
      {"group -1", {TLayOp::StatG, -1}},
      {"group 16", {TLayOp::CurG, 16}},
      {"layer 16", {TLayOp::StatL, 16}},
      {"layer -1", {TLayOp::CurL, -1}},
      {"no action", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgraAttribute att = OpenedDrawing();
    TLayerStates states;
    EXPECT_FALSE(states.Perform(att, c.action));
    EXPECT_EQ(GroupStates(att), "2222222222222222");
    EXPECT_EQ(LayerStates(att, 2), "2222222222222222");
    EXPECT_EQ(att.jwvCLay, 35);
    EXPECT_EQ(att.jwvGLay[2].lno, 3);
    EXPECT_FALSE(att.jwvLayFlg);
  }
}

TEST(TLayerStates, ClicksCycleStates) {
  TgraAttribute att = OpenedDrawing();
  TLayerStates states;
  // A short click cycles a state 2, 0, 1, back to 2. The flag is lowered before each step to show
  // that every click raises it again.
  const char* const groupSteps[] = {"2222202222222222", "2222212222222222", "2222222222222222"};
  for (const char* expected : groupSteps) {
    att.jwvLayFlg = false;
    EXPECT_TRUE(states.LayBtnChgLayStatG(att, 5));
    EXPECT_EQ(GroupStates(att), expected);
    EXPECT_TRUE(att.jwvLayFlg);
  }
  const char* const layerSteps[] = {"0222222222222222", "1222222222222222", "2222222222222222"};
  for (const char* expected : layerSteps) {
    att.jwvLayFlg = false;
    EXPECT_TRUE(states.LayBtnChgLayStatL(att, 0));
    EXPECT_EQ(LayerStates(att, 2), expected);
    EXPECT_TRUE(att.jwvLayFlg);
  }
  // Layer clicks act only on the current group's 16 layers, and no click moves the current layer.
  EXPECT_EQ(LayerStates(att, 0), "2222222222222222") << "only the current group's layers";
  EXPECT_EQ(att.jwvCLay, 35);
}

// The current group and layer are set to 1 first. Each All press moves every other entry through
// hidden, display only, shown and back to hidden, starting from hidden whatever their states were.
// The current entry keeps 1 throughout.
TEST(TLayerStates, AllButtonsCycleEveryOtherGroupOrLayerFromHidden) {
  TgraAttribute att = OpenedDrawing();
  att.SetAttrGLayer(2, 1);  // the current group keeps whatever state it has
  att.SetAttrLayer(35, 1);
  TLayerStates states;
  const struct Step {
    const char* groups;
    const char* layers;
  } steps[] = {
      {"0010000000000000", "0001000000000000"},
      {"1111111111111111", "1111111111111111"},
      {"2212222222222222", "2221222222222222"},
      {"0010000000000000", "0001000000000000"},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(states.LayBtnChgLayStatG_All(att));
    EXPECT_TRUE(states.LayBtnChgLayStatL_All(att));
    EXPECT_EQ(GroupStates(att), s.groups);
    EXPECT_EQ(LayerStates(att, 2), s.layers);
  }
  EXPECT_TRUE(att.jwvLayFlg);
}

TEST(TLayerStates, CurrentGroupReturnsToItsRememberedLayer) {
  TgraAttribute att = OpenedDrawing();
  TLayerStates states;
  att.SetAttrGLayer(5, 0);
  // Layer 41 is layer 9 of group 2, hidden here. Group 5 is hidden and remembers layer 7.
  att.SetAttrLayer(2 * 16 + 9, 0);
  att.SetAttrGLayerLayer(5, 7);

  EXPECT_TRUE(states.LayBtnChgLayCurL(att, 9));
  EXPECT_EQ(att.jwvCLay, 2 * 16 + 9);
  EXPECT_EQ(att.jwvLay[41].sta, 2) << "a current layer is shown";
  EXPECT_EQ(att.jwvGLay[2].lno, 9);

  EXPECT_TRUE(states.LayBtnChgLayCurG(att, 5));
  // Making group 5 current lands on its remembered layer: 5 * 16 + 7 = 87. Returning to group 2
  // restores its layer 9, index 41.
  EXPECT_EQ(att.jwvCLay, 5 * 16 + 7);
  EXPECT_EQ(att.jwvGLay[5].sta, 2) << "a current group is shown";

  EXPECT_TRUE(states.LayBtnChgLayCurG(att, 2));
  EXPECT_EQ(att.jwvCLay, 2 * 16 + 9);
  EXPECT_TRUE(att.jwvLayFlg);
}

TEST(TLayerStates, DefaultRestoresTheFileStatesAndKeepsTheCounts) {
  // Counts are added after BackupLayer. Restoring the stored states must leave element counts
  // alone: layer 40 keeps 5 and layer 200 keeps 1, while states, current layer 35 and the flag
  // come back.
  TgraAttribute att = OpenedDrawing();
  // Elements are counted after the states were stored.
  for (int i = 0; i < 5; ++i) att.SetAttrLayerCount(40);
  att.SetAttrLayerCount(200);
  TLayerStates states;
  states.LayBtnChgLayStatG_All(att);
  states.LayBtnChgLayCurG(att, 9);
  states.LayBtnChgLayStatL(att, 4);
  att.jwvLayFlg = false;

  states.LayBtnDefaultClick(att);
  EXPECT_EQ(GroupStates(att), "2222222222222222");
  EXPECT_EQ(LayerStates(att, 9), "2222222222222222");
  EXPECT_EQ(att.jwvCLay, 35);
  EXPECT_EQ(att.jwvLay[40].num, 5);
  EXPECT_EQ(att.jwvLay[200].num, 1);
  EXPECT_TRUE(att.jwvLayFlg);
  // Both "All" buttons start over: the next use hides.
  states.LayBtnChgLayStatG_All(att);
  states.LayBtnChgLayStatL_All(att);
  EXPECT_EQ(GroupStates(att), "0020000000000000");
  EXPECT_EQ(LayerStates(att, 2), "0002000000000000");
}

TEST(LayBtnDisp, BeforeAFileIsOpen) {
  TgraAttribute att = OpenedDrawing();
  att.SetAttrLayerCount(35);
  // With false as the second argument, every button shows its hex digit and the plain mark, none
  // pressed and all black, whatever the states and counts. The labels are the fixed captions.
  const TLayPanelView v = LayBtnDisp(att, false);
  // Index i shows as one hex digit, so 10 is "A" and 15 is "F".
  const char16_t* const hex = u"0123456789ABCDEF";
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v.groups[i].text, std::u16string(1, hex[i]));
    EXPECT_EQ(v.groups[i].mark, u"□");
    EXPECT_EQ(v.layers[i].text, std::u16string(1, hex[i]));
    EXPECT_EQ(v.layers[i].mark, u"〇");
    EXPECT_FALSE(v.groups[i].pressed || v.layers[i].pressed);
    EXPECT_EQ(v.layers[i].markColor, kBlack);
  }
  EXPECT_EQ(v.groupLabel, u"[レイヤグループ名]");
  EXPECT_EQ(v.layerLabel, u"(レイヤ名)");
}

TEST(LayBtnDisp, ShowsStatesCurrentAndElements) {
  // Group 7 is hidden with an element on its layer 1, and group 8 is display only. In group 2,
  // layer 4 is hidden with an element and layer 5 is display only. An element also sits on layer 4
  // of group 5.
  TgraAttribute att = OpenedDrawing();
  att.SetAttrGLayer(7, 0);
  att.SetAttrGLayer(8, 1);
  att.SetAttrLayerCount(7 * 16 + 1);  // in a hidden group
  att.SetAttrLayer(2 * 16 + 4, 0);
  att.SetAttrLayerCount(2 * 16 + 4);  // a hidden layer
  att.SetAttrLayer(2 * 16 + 5, 1);
  att.SetAttrLayerCount(5 * 16 + 4);  // same number, another group

  const TLayPanelView v = LayBtnDisp(att, true);
  // A hidden button that holds elements loses its text. Hidden and display-only buttons show ＿. A
  // mark is red when its group or layer holds elements and black otherwise, and only the current
  // group and layer are pressed.
  const struct Case {
    const char* name;
    const TLayButtonView& button;
    const char16_t* text;
    const char16_t* mark;
    bool pressed;
    std::uint32_t color;
  } cases[] = {
      {"group 2, current", v.groups[2], u"2", u"□", true, kRed},
      {"group 7, hidden with elements", v.groups[7], u"", u"＿", false, kRed},
      {"group 8, display only", v.groups[8], u"8", u"＿", false, kBlack},
      {"group 5", v.groups[5], u"5", u"□", false, kRed},
      {"group 10", v.groups[10], u"A", u"□", false, kBlack},
      {"layer 3, current", v.layers[3], u"3", u"〇", true, kBlack},
      {"layer 4, hidden with elements", v.layers[4], u"", u"＿", false, kRed},
      {"layer 5, display only", v.layers[5], u"5", u"＿", false, kBlack},
      {"layer 15", v.layers[15], u"F", u"〇", false, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.button.text, c.text);
    EXPECT_EQ(c.button.mark, c.mark);
    EXPECT_EQ(c.button.pressed, c.pressed);
    EXPECT_EQ(c.button.markColor, c.color);
  }
  // The group label gives number, name and scale with five decimals; the layer label gives number
  // and name.
  EXPECT_EQ(v.groupLabel, u"[2] 壁 尺度:0.01000");
  EXPECT_EQ(v.layerLabel, u"(3) 柱");
}

TEST(LayBtnDisp, AScaleThatIsNotANumberShowsAsADash) {
  TgraAttribute att = OpenedDrawing();
  // An infinite scale gives "-" in place of the number.
  att.jwvGLay[2].sca = std::numeric_limits<double>::infinity();
  EXPECT_EQ(LayBtnDisp(att, true).groupLabel, u"[2] 壁 尺度:-");
}

}  // namespace
