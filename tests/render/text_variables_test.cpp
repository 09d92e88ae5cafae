/*
 * Checks TextVariableValue, which turns a short code such as %f or $J into text built from the
 * file name and date, the given time, the memo lines and the scales. For a code that is not a
 * variable, it returns false, and the fixture's marker shows the output left unchanged. The
 * fixture sets the model globals for one file and clears them afterwards. In the date and time
 * cases, $, % and & read the given time while = and _ read the file date; % and = pad with zeros,
 * & and _ with spaces.
 */
#include "render/text_variables.h"

#include <gtest/gtest.h>

#include "model/model_globals.h"

namespace {

class TextVariables : public ::testing::Test {
 protected:
  // Saturday 7 March 2020, 15:04:09; the file of Wednesday 1 May 2019, 09:00.
  const TDateTime now = DateTimeMake(2020, 3, 7, 15, 4, 9);
  // Scale of the layer group of the text.
  double groupScale = 100;

  // Sets every global the cases read: the file path and date, the drawing time, both memo lines
  // and JwPrtBai.
  void SetUp() override {
    JwFileName = u"C:\\work\\plan.jww";
    JwFileDate = DateTimeMake(2019, 5, 1, 9, 0, 0);
    JwDrawTime = u"3 : 05";
    JwMemo1 = u"一行目";
    JwMemo2 = u"二行目";
    JwPrtBai = 2;
  }
  // Resets the same globals, with JwPrtBai back to 1, so later suites do not see this file's
  // values.
  void TearDown() override {
    JwFileName.clear();
    JwFileDate = TDateTime{};
    JwDrawTime.clear();
    JwMemo1.clear();
    JwMemo2.clear();
    JwPrtBai = 1;
  }

  // The output starts as a marker, and the return value is ignored here, so a code that is not a
  // variable shows up as "(not a variable)".
  std::u16string Value(std::u16string_view name, const TDateTime& at) {
    std::u16string v = u"(not a variable)";
    TextVariableValue(name, at, groupScale, v);
    return v;
  }
};

TEST_F(TextVariables, FileNameAndPath) {
  struct Case {
    std::u16string_view name, value;
  };
  // %Fn counts folders back from the file: %F1 is the folder holding it, $F2 its parent, and past
  // the top (%F5) it stays at the drive. A count of 0 is rejected. %f3 keeps the first three
  // letters of the name.
  const Case cases[] = {
      {u"%f", u"plan.jww"},       {u"$f", u"plan"},   {u"&f", u"plan"},
      {u"$F", u"C:\\work\\plan.jww"}, {u"%F", u"C:\\work\\plan.jww"},
      {u"%F1", u"work"},          {u"$F2", u"C:"},    {u"%F5", u"C:"},     {u"&F0", u"(not a variable)"},
      {u"%f3", u"pla"},           {u"%fa", u"plan"},  {u"%f0", u"(not a variable)"},
      {u"=F", u"2019/05/01 09:00:00"}, {u"_F", u"2019/ 5/ 1 09:00:00"},
      {u"=f", u"2019/05/01"},     {u"_f", u"2019/ 5/ 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    EXPECT_EQ(Value(c.name, now), c.value);
  }
}

TEST_F(TextVariables, DatesTimesAndEras) {
  struct Case {
    std::u16string_view name, value;
  };
  // The given time is Saturday 7 March 2020 and the file date is 1 May 2019, the first day of 令和,
  // so its era year shows as 元. $Y counts on in the previous era (2020 gives 32), and $h is the
  // 12-hour clock (15:04 gives 3).
  const Case cases[] = {
      {u"$j", u"2020/ 3/ 7"},      {u"%j", u"2020/ 3/ 7"},   {u"=j", u"2019/ 5/ 1"},
      {u"$J", u"令和2年 3月 7日"}, {u"_J", u"令和元年 5月 1日"},
      {u"$y", u"20"},              {u"=y", u"19"},
      {u"$Y", u"32"},              {u"=Y", u"31"},
      {u"$G", u"2 "},              {u"&G", u" 2"},            {u"%G", u"02"},  {u"=G", u"元"}, {u"_E", u"元"},
      {u"$GＧ", u"令和"},          {u"$GＧＥ", u"令和2 "},   {u"%GＧＥＥ", u"令和02年"}, {u"=GＧＥＥ", u"令和元年"},
      {u"$m", u"3"},               {u"&m", u" 3"},            {u"%m", u"03"},  {u"_m", u" 5"}, {u"=m", u"05"},
      {u"$d", u"7"},               {u"%d", u"07"},            {u"_d", u" 1"},
      {u"$w", u"土"},              {u"%W", u"土"},            {u"=w", u"水"},
      {u"$ma", u"MAR"},            {u"_ma", u"MAY"},          {u"$wa", u"SAT"}, {u"=wa", u"WED"},
      {u"$n", u"PM"},              {u"=n", u"AM"},            {u"$N", u"後"},   {u"_N", u"前"},
      {u"$h", u"3"},               {u"%h", u"03"},            {u"&h", u" 3"},   {u"=h", u"09"},
      {u"$H", u"15"},              {u"=H", u"09"},            {u"_H", u" 9"},
      {u"$M", u"4"},               {u"%M", u"04"},            {u"$S", u"9"},    {u"&S", u" 9"},
      {u"$T", u"3 : 05"},          {u"=T", u"3 : 05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    EXPECT_EQ(Value(c.name, now), c.value);
  }
}

TEST_F(TextVariables, EdgesOfTheCalendarAndClock) {
  // The era changes on 1 May 2019: 30 April still gives 31, and the rest of 2019 gives 元.
  EXPECT_EQ(Value(u"$G", DateTimeMake(2019, 5, 1)), u"元");
  EXPECT_EQ(Value(u"$G", DateTimeMake(2019, 12, 31)), u"元");
  EXPECT_EQ(Value(u"$G", DateTimeMake(2019, 4, 30)), u"31");
  EXPECT_EQ(Value(u"$Y", DateTimeMake(1990, 6, 1)), u"2 ");
  EXPECT_EQ(Value(u"&Y", DateTimeMake(1990, 6, 1)), u" 2");
  EXPECT_EQ(Value(u"%Y", DateTimeMake(1990, 6, 1)), u"02");
  EXPECT_EQ(Value(u"$y", DateTimeMake(2005, 6, 1)), u"5");
  EXPECT_EQ(Value(u"&y", DateTimeMake(2005, 6, 1)), u" 5");
  EXPECT_EQ(Value(u"%y", DateTimeMake(2005, 6, 1)), u"05");
  // Noon and midnight both give 0 for $h, and $N turns to 後 at 12:00.
  EXPECT_EQ(Value(u"$h", DateTimeMake(2020, 1, 1, 12, 30)), u"0");
  EXPECT_EQ(Value(u"$h", DateTimeMake(2020, 1, 1, 0, 30)), u"0");
  EXPECT_EQ(Value(u"$N", DateTimeMake(2020, 1, 1, 9, 0)), u"前");
  EXPECT_EQ(Value(u"$N", DateTimeMake(2020, 1, 1, 12, 0)), u"後");
}

TEST_F(TextVariables, MemoAndScales) {
  // %SS and %ss show the group scale, while %SP and %sp divide it by JwPrtBai: 100 / 2 = 50.
  EXPECT_EQ(Value(u"%mm", now), u"一行目･･二行目");
  EXPECT_EQ(Value(u"%m1", now), u"一行目");
  EXPECT_EQ(Value(u"%m2", now), u"二行目");
  EXPECT_EQ(Value(u"%SS", now), u"1/100");
  EXPECT_EQ(Value(u"%ss", now), u"100");
  EXPECT_EQ(Value(u"%SP", now), u"1/50");
  EXPECT_EQ(Value(u"%sp", now), u"50");
  // Scales below 1 are shown as their reciprocal over 1: 0.5 gives 2/1, 1/3 gives 3/1, and 0.4
  // gives 2.5/1, or 5/1 once divided by JwPrtBai.
  groupScale = 0.5;
  EXPECT_EQ(Value(u"%SS", now), u"2/1");
  EXPECT_EQ(Value(u"%ss", now), u"2");
  groupScale = 1.0 / 3;
  EXPECT_EQ(Value(u"%SS", now), u"3/1");
  groupScale = 0.4;
  EXPECT_EQ(Value(u"%SS", now), u"2.5/1");
  EXPECT_EQ(Value(u"%SP", now), u"5/1");
}

TEST_F(TextVariables, OtherTextsAreNotVariables) {
  // Near misses are rejected: a bare sign, an unknown letter, a code that is valid only with
  // another sign or case ($m1, &mm, $Ma), ASCII letters where full-width ones are expected ($GG),
  // too many digits (%F10) and a trailing space.
  for (std::u16string_view name : {u"", u"%", u"$x", u"&mm", u"$m1", u"%F10", u"$GG", u"%FF", u"f", u"%f ", u"$Ma"}) {
    std::u16string v;
    EXPECT_FALSE(TextVariableValue(name, now, groupScale, v)) << std::string(name.begin(), name.end());
  }
}

}  // namespace
