// Graphic attributes of the open drawing: display modes, background and
// foreground colours, the pen-colour table, the line-type table and the
// states and names of the 16 layer groups and 256 layers.
//
// Jw_cad numbers (jn) and table indexes (n) meet here: pen colours 1..9 and
// 101..356 are indexes 0..264; line types 1..9, 11..19 and 31..62 are
// indexes 0..49. Each accessor takes a Jw_cad number; the same name with a
// trailing underscore takes the index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// One pen colour.
struct TjwvColor {
  std::uint32_t color = 0xFF000000u;  // ARGB
  double width = 0;                   // pen width in drawing units
  double ten_r = 0;                   // point-marker radius in drawing units
};

// One line type: a dash pattern, or a wave when amp is non-zero.
struct TjwvLtype {
  static constexpr int kMaxSeg = 32;
  int seg = 0;   // pattern values in use; 0 is a solid line
  double amp = 0;
  std::array<double, kMaxSeg> pa{};  // dash > 0, gap < 0; for waves the sign is the side
  double pit = 0;                    // sum of |pa[0..seg-1]|
};

// One layer group.
struct TjwvGLayer {
  int sta = 2;  // 0 hidden, 1 display only, 2 normal
  double sca = 1.0;
  std::u16string nam;  // "[" hex "] " + name
  int lno = 0;         // current layer 0..15
};

// One layer.
struct TjwvLayer {
  int sta = 2;  // 0 hidden, 1 display only, 2 normal
  std::u16string nam;  // "(" hex ") " + name
  int num = 0;         // elements on the layer
};

class TgraAttribute {
 public:
  static constexpr int kColorCount = 265;
  static constexpr int kLtypeCount = 50;
  static constexpr int kGLayerCount = 16;
  static constexpr int kLayerCount = 256;

  bool DispMode = false;
  bool PrintMode = false;
  int Sikii0 = -1;
  int Sikii1 = -1;
  int Sikii2 = -1;
  int BkColor = 0;
  std::uint32_t BackColor = 0xFFFFFFFFu;
  std::uint32_t ForeColor = 0xFF000000u;
  std::uint32_t GrayColor = 0xFF808080u;
  // Jw_cad's screen look: pen widths are screen pixels (not millimetres that
  // grow with the zoom), texts too small to read show as their box, points
  // have a size in pixels.
  bool ScreenLook = false;
  // Line-type patterns and wave amplitudes are screen pixels.
  bool LtypePixels = false;
  bool DispHojo = false;
  bool DispKijun = false;
  bool All1ColorFlag = false;
  std::uint32_t All1Color = 0xFFFFFFFFu;
  std::vector<TjwvColor> jwvCol;
  std::vector<TjwvLtype> jwvTyp;
  int jwvCLay = 0;
  int jwvCLayD = 0;
  std::vector<TjwvGLayer> jwvGLay;
  std::vector<TjwvGLayer> jwvGLayD;
  std::vector<TjwvLayer> jwvLay;
  std::vector<TjwvLayer> jwvLayD;
  bool jwvLayFlg = false;

  TgraAttribute();

  int jwvColN() const { return static_cast<int>(jwvCol.size()); }
  int jwvTypN() const { return static_cast<int>(jwvTyp.size()); }
  int jwvGLayN() const { return static_cast<int>(jwvGLay.size()); }
  int jwvLayN() const { return static_cast<int>(jwvLay.size()); }

  // -1 when the Jw_cad number has no entry.
  static int ColNoToIndex(int jn);
  static int TypNoToIndex(int jn);

  void DataInit();
  void SetDefaultColor();
  void SetDefaultWidth();
  void SetDefaultTenR();
  void SetDefaultLtype();
  void SetDefaultLayer();

  void SetDisplayMode(bool m) { DispMode = m; }
  bool GetDisplayMode() const { return DispMode; }
  void SetPrintMode(bool m, int sk0, int sk1, int sk2);
  bool GetPrintMode(int& sk0, int& sk1, int& sk2) const;
  void SetBackColor(int n);
  int GetBackColorNo() const { return BkColor; }
  std::uint32_t GetBackColor() const { return BackColor; }
  std::uint32_t GetForeColor() const { return ForeColor; }
  void SetGrayColor(std::uint32_t c) { GrayColor = c; }
  std::uint32_t GetGrayColor() const { return GrayColor; }
  void SetDispHojo(int n) { DispHojo = n != 0; }
  int GetDispHojo() const { return DispHojo ? 1 : 0; }
  void SetDispKijun(int n) { DispKijun = n != 0; }
  int GetDispKijun() const { return DispKijun ? 1 : 0; }
  void SetAll1Color(bool f, std::uint32_t c) {
    All1ColorFlag = f;
    All1Color = c;
  }
  void SetAll1Color(bool f) { All1ColorFlag = f; }
  bool GetAll1ColorState() const { return All1ColorFlag; }
  std::uint32_t GetAll1Color() const { return All1Color; }

  // Colour table.
  void SetAttrCol(int jn, std::uint32_t col, double wid, double ten);
  void SetAttrCol(int jn, std::uint32_t col, double wid);
  void SetAttrCol(int jn, std::uint32_t col);
  void SetAttrCol(int jn, double wid, double ten);
  void SetAttrCol(int jn, double wid);
  void SetAttrCol_(int n, std::uint32_t col, double wid, double ten);
  void SetAttrCol_(int n, std::uint32_t col, double wid);
  void SetAttrCol_(int n, std::uint32_t col);
  void SetAttrCol_(int n, double wid, double ten);
  void SetAttrCol_(int n, double wid);
  std::uint32_t GetAttrColcol(int jn) const { return GetAttrColcol_(ColNoToIndex(jn)); }
  std::uint32_t GetAttrColcol_(int n) const;
  double GetAttrColwid(int jn) const { return GetAttrColwid_(ColNoToIndex(jn)); }
  double GetAttrColwid_(int n) const;
  double GetAttrColten(int jn) const { return GetAttrColten_(ColNoToIndex(jn)); }
  double GetAttrColten_(int n) const;

  // Line-type table.
  void SetAttrTypseg(int jn, int sn) { SetAttrTypseg_(TypNoToIndex(jn), sn); }
  void SetAttrTypamp(int jn, double am) { SetAttrTypamp_(TypNoToIndex(jn), am); }
  void SetAttrTyppat(int jn, std::span<const double> pat) { SetAttrTyppat_(TypNoToIndex(jn), pat); }
  void SetAttrTyppa1(int jn, int pn, double pa) { SetAttrTyppa1_(TypNoToIndex(jn), pn, pa); }
  void SetAttrTypPit(int jn) { SetAttrTypPit_(TypNoToIndex(jn)); }
  int GetAttrTypseg(int jn) const { return GetAttrTypseg_(TypNoToIndex(jn)); }
  double GetAttrTypamp(int jn) const { return GetAttrTypamp_(TypNoToIndex(jn)); }
  double GetAttrTyppit(int jn) const { return GetAttrTyppit_(TypNoToIndex(jn)); }
  int GetAttrTyppat(int jn, std::array<double, TjwvLtype::kMaxSeg>& pat) const {
    return GetAttrTyppat_(TypNoToIndex(jn), pat);
  }
  double GetAttrTyppa1(int jn, int pn) const { return GetAttrTyppa1_(TypNoToIndex(jn), pn); }
  void SetAttrTypseg_(int n, int sn);
  void SetAttrTypamp_(int n, double am);
  void SetAttrTyppat_(int n, std::span<const double> pat);
  void SetAttrTyppa1_(int n, int pn, double pa);
  void SetAttrTypPit_(int n);
  int GetAttrTypseg_(int n) const;
  double GetAttrTypamp_(int n) const;
  double GetAttrTyppit_(int n) const;
  int GetAttrTyppat_(int n, std::array<double, TjwvLtype::kMaxSeg>& pat) const;
  double GetAttrTyppa1_(int n, int pn) const;
  void SetAttrTypScale(double scale);

  // Layer groups (n 0..15) and layers (n 0..255).
  void SetAttrGLayer(int n, int st, int ln, double sc, std::u16string_view na);
  void SetAttrGLayer(int n, int st);
  void SetAttrGLayer(int n, double sc);
  void SetAttrGLayer(int n, std::u16string_view na);
  void SetAttrGLayerLayer(int n, int ln);
  void SetAttrLayer(int n, int st, std::u16string_view na);
  void SetAttrLayer(int n, int st);
  void SetAttrLayer(int n, std::u16string_view na);
  void SetAttrLayerCount(int n);
  bool GetAttrGLayer(int n, int& st, int& ln, double& sc, std::u16string& na) const;
  int GetAttrGLayerState(int n) const;
  int GetAttrGLayerLayer(int n) const;
  double GetAttrGLayerScale(int n) const;
  std::u16string GetAttrGLayerName(int n) const;
  int GetAttrGLayerCount(int n) const;
  bool GetAttrLayer(int n, int& st, std::u16string& na) const;
  int GetAttrLayerState(int n) const;
  std::u16string GetAttrLayerName(int n) const;
  int GetAttrLayerCount(int n) const;
  void BackupLayer();
  void RestoreLayer();

 private:
  TjwvColor* Col(int n);
  const TjwvColor* Col(int n) const;
  TjwvLtype* Typ(int n);
  const TjwvLtype* Typ(int n) const;
  bool ValidGroup(int n) const { return n >= 0 && n < jwvGLayN(); }
  bool ValidLayer(int n) const { return n >= 0 && n < jwvLayN(); }
};

// The live states of a drawing shown with the pens, line types, background
// and grey of another look (the screen's, beside the printer's).
void TakeLook(TgraAttribute& into, const TgraAttribute& look);

// The attribute tables of the open drawing, created by the model for every
// drawing opened and changed by the layer strip; empty before the first.
extern std::unique_ptr<TgraAttribute> GraAtt;
