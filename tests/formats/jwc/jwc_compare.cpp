/*
 * Checks that two documents agree field by field after a write and a read back. Header strings and
 * numbers must match exactly, coordinates within single-precision tolerance, fixed-point arc
 * fields within their step, and flags and strings exactly. Header number blocks are gathered by
 * the shared Visit* functions into vectors of doubles, so one expectation compares a whole block.
 * Element vectors are compared kind by kind through the ExpectSameElements overloads. For figures,
 * ExpectSameJwk checks only the identity, comments, block 2 and the four element kinds.
 */
#include "tests/formats/jwc/jwc_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "formats/jwc/jwc_header_fields.h"

namespace jwctest {

namespace {

// A value that went through a division and a multiplication by the unit,
// each rounded to a Single.
void ExpectSingleClose(double a, double b, const char* what, std::size_t i) {
  // Relative above magnitude 1 and absolute below: the tolerance is 1e-6 for 0.3 and 4.2e-4 for
  // 420.
  EXPECT_NEAR(a, b, 1e-6 * std::max(1.0, std::fabs(a))) << what << " " << i;
}

template <class H, class Visit>
std::vector<double> Values(const H& h, Visit visit) {
  std::vector<double> v;
  // Each visited field is converted to double and appended in visit order, so two headers give
  // equal vectors only if every field matches exactly.
  visit(h, [&](const auto& field) { v.push_back(field); });
  return v;
}

void ExpectSameElements(const std::vector<TEntJwcLine>& a, const std::vector<TEntJwcLine>& b) {
  // ASSERT_EQ returns only from this helper, so a size mismatch skips the element loop while the
  // caller goes on to compare the other kinds.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (auto m : {&TEntJwcLine::x1, &TEntJwcLine::y1, &TEntJwcLine::x2, &TEntJwcLine::y2})
      ExpectSingleClose(a[i].*m, b[i].*m, "line", i);
    EXPECT_EQ((std::array{a[i].typ, a[i].col, a[i].lay, a[i].flg1, a[i].flg2, a[i].flg3}),
              (std::array{b[i].typ, b[i].col, b[i].lay, b[i].flg1, b[i].flg2, b[i].flg3}))
        << "line " << i;
  }
}

void ExpectSameElements(const std::vector<TEntJwcArc2>& a, const std::vector<TEntJwcArc2>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (auto m : {&TEntJwcArc2::x, &TEntJwcArc2::y, &TEntJwcArc2::r}) ExpectSingleClose(a[i].*m, b[i].*m, "arc", i);
    // Fixed-point fields: flatness to 1/10000, angles to 1/65536 degree.
    EXPECT_NEAR(a[i].h, b[i].h, 0.5e-4) << "arc " << i;
    for (auto m : {&TEntJwcArc2::st, &TEntJwcArc2::et, &TEntJwcArc2::tt})
      EXPECT_NEAR(a[i].*m, b[i].*m, 1.0 / 65536) << "arc " << i;
    EXPECT_EQ((std::array{a[i].typ, a[i].col, a[i].lay, a[i].flg1, a[i].flg2, a[i].flg3}),
              (std::array{b[i].typ, b[i].col, b[i].lay, b[i].flg1, b[i].flg2, b[i].flg3}))
        << "arc " << i;
  }
}

void ExpectSameElements(const std::vector<TEntJwcMoji2>& a, const std::vector<TEntJwcMoji2>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (auto m : {&TEntJwcMoji2::x1, &TEntJwcMoji2::y1, &TEntJwcMoji2::x2, &TEntJwcMoji2::y2})
      ExpectSingleClose(a[i].*m, b[i].*m, "text", i);
    // The text's pool address p is left out; only kind, layer, flags and the string itself must
    // match.
    EXPECT_EQ((std::array{a[i].no, a[i].lay, a[i].flg1, a[i].flg2}),
              (std::array{b[i].no, b[i].lay, b[i].flg1, b[i].flg2}))
        << "text " << i;
    EXPECT_EQ(a[i].s, b[i].s) << "text " << i;
  }
}

void ExpectSameElements(const std::vector<TEntJwcTen>& a, const std::vector<TEntJwcTen>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ExpectSingleClose(a[i].x, b[i].x, "point", i);
    ExpectSingleClose(a[i].y, b[i].y, "point", i);
    EXPECT_EQ((std::array{a[i].lay, a[i].col, a[i].flg1, a[i].flg2}),
              (std::array{b[i].lay, b[i].col, b[i].flg1, b[i].flg2}))
        << "point " << i;
  }
}

}  // namespace

void ExpectSameJwc(const TJwcData& a, const TJwcData& b) {
  const TEntJwcHeader& ha = a.Enthd;
  const TEntJwcHeader& hb = b.Enthd;
  EXPECT_EQ(ha.jwID, hb.jwID);
  EXPECT_EQ(ha.comment1, hb.comment1);
  EXPECT_EQ(ha.comment2, hb.comment2);
  EXPECT_EQ(ha.scaleF, hb.scaleF);
  // Wrapping each visitor in a lambda lets Values take it as one callable object for either
  // header.
  const auto block2 = [](const auto& h, auto f) { VisitJwcBlock2(h, f); };
  const auto block3 = [](const auto& h, auto f) { VisitJwcBlock3(h, f); };
  const auto block4 = [](const auto& h, auto f) { VisitJwcBlock4Rest(h, f); };
  EXPECT_EQ(Values(ha, block2), Values(hb, block2));
  EXPECT_EQ(Values(ha, block3), Values(hb, block3));
  EXPECT_EQ(Values(ha, block4), Values(hb, block4));
  EXPECT_EQ(ha.sBufAdr1, hb.sBufAdr1);
  EXPECT_EQ(ha.sBufAdr2, hb.sBufAdr2);
  EXPECT_EQ(ha.dataUnit, hb.dataUnit);

  // Every slot of the virtual-point table is compared, including unused ones, by the same index in
  // both documents.
  for (std::size_t i = 0; i < a.EntVten.size(); ++i) {
    ExpectSingleClose(a.EntVten[i].x, b.EntVten[i].x, "virtual point", i);
    ExpectSingleClose(a.EntVten[i].y, b.EntVten[i].y, "virtual point", i);
    EXPECT_EQ(a.EntVten[i].lay, b.EntVten[i].lay) << "virtual point " << i;
  }
  // The eleven text types, indices 0 to 10, must match in width, height and spacing.
  for (std::size_t k = 0; k < 11; ++k) {
    EXPECT_EQ(a.EntMjtp[k].width, b.EntMjtp[k].width) << "text type " << k;
    EXPECT_EQ(a.EntMjtp[k].height, b.EntMjtp[k].height) << "text type " << k;
    EXPECT_EQ(a.EntMjtp[k].dist, b.EntMjtp[k].dist) << "text type " << k;
  }
  for (std::size_t g = 0; g < a.EntLgrp.size(); ++g) {
    const TEntJwcLayerGroup& x = a.EntLgrp[g];
    const TEntJwcLayerGroup& y = b.EntLgrp[g];
    // The integer profile stores scales rounded.
    EXPECT_EQ(ha.scaleF ? x.scale : std::nearbyint(x.scale), y.scale) << "group " << g;
    EXPECT_EQ((std::array{x.srchF, x.dispF, x.w_lay}), (std::array{y.srchF, y.dispF, y.w_lay})) << "group " << g;
    EXPECT_EQ(x.name, y.name) << "group " << g;
  }
  for (std::size_t l = 0; l < a.EntLay.size(); ++l) {
    EXPECT_EQ(a.EntLay[l].srchF, b.EntLay[l].srchF) << "layer " << l;
    EXPECT_EQ(a.EntLay[l].dispF, b.EntLay[l].dispF) << "layer " << l;
    EXPECT_EQ(a.EntLay[l].name, b.EntLay[l].name) << "layer " << l;
  }
  ExpectSameElements(a.EntLine, b.EntLine);
  ExpectSameElements(a.EntArc, b.EntArc);
  ExpectSameElements(a.EntMoji, b.EntMoji);
  ExpectSameElements(a.EntTen, b.EntTen);
}

// Figures have no virtual-point, text-type, group or layer comparison here.
void ExpectSameJwk(const TJwkData& a, const TJwkData& b) {
  EXPECT_EQ(a.Enthd.jwID, b.Enthd.jwID);
  EXPECT_EQ(a.Enthd.comment1, b.Enthd.comment1);
  EXPECT_EQ(a.Enthd.comment2, b.Enthd.comment2);
  const auto block2 = [](const auto& h, auto f) { VisitJwkBlock2(h, f); };
  EXPECT_EQ(Values(a.Enthd, block2), Values(b.Enthd, block2));
  ExpectSameElements(a.EntLine, b.EntLine);
  ExpectSameElements(a.EntArc, b.EntArc);
  ExpectSameElements(a.EntTen, b.EntTen);
  ExpectSameElements(a.EntMoji, b.EntMoji);
}

}  // namespace jwctest
