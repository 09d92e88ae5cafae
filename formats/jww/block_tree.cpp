// Block definitions: the tree of placements, renumbering and names.
#include <algorithm>
#include <cmath>
#include <new>
#include <set>
#include <unordered_map>
#include <utility>

#include "formats/jww/jww_doc_base.h"
#include "foundation/numbers.h"

namespace {

constexpr std::u16string_view kSfigMark = u"@@SFIG";
constexpr std::u16string_view kSfigOrgFlag = u"@@SfigorgFlag@@";

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Position of "@@SFIG" in any letter case; npos when absent.
std::size_t FindSfig(std::u16string_view s) {
  const auto it = std::search(s.begin(), s.end(), kSfigMark.begin(), kSfigMark.end(),
                              [](char16_t a, char16_t b) { return AsciiUpper(a) == b; });
  return it == s.end() ? std::u16string_view::npos : static_cast<std::size_t>(it - s.begin());
}

std::u16string_view BaseName(std::u16string_view s) { return s.substr(0, FindSfig(s)); }

// First definition of each number.
std::unordered_map<std::uint32_t, int> FirstDefOfNumber(const std::vector<TEntJwwBlockDef>& defs) {
  std::unordered_map<std::uint32_t, int> first;
  first.reserve(defs.size());
  for (std::size_t i = 0; i < defs.size(); ++i) first.emplace(defs[i].nNumber, static_cast<int>(i));
  return first;
}

// Records the file holds: the main list and every definition once.
std::int64_t OwnRecords(const TJwwDocBase& doc) {
  auto n = static_cast<std::int64_t>(doc.EntNo.size());
  for (const auto& d : doc.EntBlockDef) n += static_cast<std::int64_t>(d.mNo.size());
  return n;
}

// What the tree may still take: nodes, the elements their definitions
// place, and name units. A placement met but not followed counts like a
// node, so that the walk's work stays within the budget too.
class TreeBudget {
 public:
  explicit TreeBudget(std::int64_t placed) : placedLeft_(placed) {}
  // Takes a placement that is not followed; false when none fits.
  bool TakeUnfollowed() {
    if (placedLeft_ < 1) return false;
    --placedLeft_;
    return true;
  }
  // Takes one node placing `elements` elements and copying a name of
  // `nameUnits`; false, taking nothing, when it does not fit. Names stop
  // only once their units are used up, so one long name still fits.
  bool Take(std::int64_t elements, std::size_t nameUnits) {
    const std::int64_t placed = 1 + elements;
    if (nodesLeft_ == 0 || placed > placedLeft_ || nameUnitsLeft_ <= 0) return false;
    --nodesLeft_;
    placedLeft_ -= placed;
    nameUnitsLeft_ -= static_cast<std::int64_t>(nameUnits);
    return true;
  }

 private:
  std::int64_t nodesLeft_ = kMaxBlockTreeNodes;
  std::int64_t placedLeft_;
  std::int64_t nameUnitsLeft_ = kMaxBlockTreeNameUnits;
};

}  // namespace

void TJwwDocBase::MakeBlockTree() {
  EntBlockTree.clear();
  BlockCyclesCut = 0;
  BlockTreeLimited = false;
  for (auto& d : EntBlockDef) {
    d.ref_flag = false;
    d.ref_no = -1;
  }
  EntBlockNum = 0;
  if (EntBlock.empty()) return;

  const auto first = FirstDefOfNumber(EntBlockDef);
  const auto defOf = [&first](std::uint32_t no) {
    const auto it = first.find(no);
    return it == first.end() ? -1 : it->second;
  };

  // Definitions reached from the main list, directly or through others. The
  // tree below may be cut by its limits; this marking never is, so that
  // every definition a written placement needs is written too.
  std::vector<int> pending;
  const auto reach = [&](std::uint32_t no) {
    const int h = defOf(no);
    if (h >= 0 && !EntBlockDef[static_cast<std::size_t>(h)].ref_flag) {
      EntBlockDef[static_cast<std::size_t>(h)].ref_flag = true;
      pending.push_back(h);
    }
  };
  for (const auto& b : EntBlock) reach(b.nNumber);
  while (!pending.empty()) {
    const int h = pending.back();
    pending.pop_back();
    for (const auto& b : EntBlockDef[static_cast<std::size_t>(h)].mBlock) reach(b.nNumber);
  }
  for (auto& d : EntBlockDef) {
    if (d.ref_flag) d.ref_no = EntBlockNum++;
  }

  TreeBudget budget(BlockTreeBudget(OwnRecords(*this)));
  // False when the budget is used up: the walk then ends.
  const auto addNode = [&](TEntJwwBlockTree&& node) {
    node.defno = defOf(node.no);
    const TEntJwwBlockDef* def = node.defno >= 0 ? &EntBlockDef[static_cast<std::size_t>(node.defno)] : nullptr;
    const std::int64_t elements =
        def != nullptr ? static_cast<std::int64_t>(def->mNo.size()) - static_cast<std::int64_t>(def->mBlock.size()) : 0;
    if (!budget.Take(std::max<std::int64_t>(elements, 0), def != nullptr ? def->strName.size() : 0)) {
      BlockTreeLimited = true;
      return false;
    }
    if (def != nullptr) node.name = def->strName;
    EntBlockTree.push_back(std::move(node));
    return true;
  };
  // A definition already open on the path from the top to node i: placing
  // it again would close a cycle.
  const auto onPath = [this](std::size_t i, int defno) {
    for (auto j = static_cast<std::int32_t>(i); j >= 0; j = EntBlockTree[static_cast<std::size_t>(j)].parent) {
      if (EntBlockTree[static_cast<std::size_t>(j)].defno == defno) return true;
    }
    return false;
  };
  std::set<std::pair<int, std::size_t>> cycleCuts;

  // Top-level nodes first, then breadth first: nodes appended during the
  // walk are visited too. Ends early when the budget is used up.
  const auto walk = [&] {
    for (const auto& b : EntBlock) {
      TEntJwwBlockTree node;
      node.att = b.att;
      node.level = 0;
      node.parent = -1;
      node.no = b.nNumber;
      node.x = b.DPKijunTen_x;
      node.y = b.DPKijunTen_y;
      const double c = std::cos(b.radKaitenKaku);
      const double s = std::sin(b.radKaitenKaku);
      node.r1 = b.dBairitsuX * c;
      node.r2 = -b.dBairitsuY * s;
      node.r3 = b.dBairitsuX * s;
      node.r4 = b.dBairitsuY * c;
      if (!addNode(std::move(node))) return;
    }
    for (std::size_t i = 0; i < EntBlockTree.size(); ++i) {
      if (EntBlockTree[i].defno < 0) continue;
      // Appending moves the nodes: keep what the children need.
      struct {
        std::int32_t level, defno;
        double x, y, r1, r2, r3, r4;
      } const parent{EntBlockTree[i].level, EntBlockTree[i].defno, EntBlockTree[i].x,  EntBlockTree[i].y,
                     EntBlockTree[i].r1,    EntBlockTree[i].r2,    EntBlockTree[i].r3, EntBlockTree[i].r4};
      const TEntJwwBlockDef& def = EntBlockDef[static_cast<std::size_t>(parent.defno)];
      if (def.mBlock.empty()) continue;
      if (parent.level + 1 > kMaxBlockTreeLevel) {
        BlockTreeLimited = true;
        continue;
      }
      for (std::size_t k = 0; k < def.mBlock.size(); ++k) {
        const TEntJwwBlock& m = def.mBlock[k];
        if (const int g = defOf(m.nNumber); g >= 0 && onPath(i, g)) {
          if (!budget.TakeUnfollowed()) {
            BlockTreeLimited = true;
            return;
          }
          cycleCuts.emplace(parent.defno, k);
          continue;
        }
        const double c = std::cos(m.radKaitenKaku);
        const double s = std::sin(m.radKaitenKaku);
        const double o = m.dBairitsuX;
        const double t = m.dBairitsuY;
        const double u = m.DPKijunTen_x;
        const double v = m.DPKijunTen_y;
        TEntJwwBlockTree node;
        node.att = def.att;
        node.level = parent.level + 1;
        node.parent = static_cast<std::int32_t>(i);
        node.no = m.nNumber;
        node.x = parent.x + parent.r1 * u + parent.r2 * v;
        node.y = parent.y + parent.r3 * u + parent.r4 * v;
        node.r1 = parent.r1 * o * c + parent.r2 * o * s;
        node.r2 = -parent.r1 * t * s + parent.r2 * t * c;
        node.r3 = parent.r3 * o * c + parent.r4 * o * s;
        node.r4 = -parent.r3 * t * s + parent.r4 * t * c;
        if (!addNode(std::move(node))) return;
      }
    }
  };
  try {
    walk();
  } catch (const std::bad_alloc&) {
    // What was built stays; the tree is only shorter.
    BlockTreeLimited = true;
  }
  BlockCyclesCut = static_cast<std::int32_t>(cycleCuts.size());
}

std::uint32_t TJwwDocBase::ChangeBlockNo(std::uint32_t n) const {
  for (const auto& d : EntBlockDef) {
    if (d.nNumber == n) return d.ref_flag ? static_cast<std::uint32_t>(d.ref_no) : n;
  }
  return 0;
}

int TJwwDocBase::GetBlkNumber(int bdn) const {
  return ValidDef(bdn) ? static_cast<int>(EntBlockDef[static_cast<std::size_t>(bdn)].nNumber) : -1;
}

int TJwwDocBase::GetBlkNo(std::u16string_view ps) const {
  const std::u16string_view base = BaseName(ps);
  for (std::size_t i = 0; i < EntBlockDef.size(); ++i) {
    if (BaseName(EntBlockDef[i].strName) == base) return static_cast<int>(i);
  }
  return -1;
}

std::u16string TJwwDocBase::GetBlkName(std::u16string_view ps) const {
  if (GetBlkNo(ps) < 0) return std::u16string(ps);
  const std::u16string_view base = BaseName(ps);
  const std::u16string_view tail = ps.substr(base.size());
  // Among n + 1 candidates one is free, since n definitions can take at most n.
  for (std::size_t n = 1;; ++n) {
    std::u16string name = std::u16string(base) + u"~" + IntToText(static_cast<std::int32_t>(n));
    if (GetBlkNo(name) < 0) return name + std::u16string(tail);
  }
}

bool TJwwDocBase::AddBlkDef(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bf, std::u16string_view ps) {
  if (lg < 0 || lg > 15) lg = 0;
  if (ly < 0 || ly > 15) ly = 0;
  if (bf < 1 || bf > 4) bf = 4;
  std::u16string name(ps);
  if (FindSfig(name) == std::u16string::npos) name += std::u16string(kSfigOrgFlag) + IntToText(bf);
  name = GetBlkName(name);
  std::uint32_t number = 0;
  if (!EntBlockDef.empty()) {
    number = std::max_element(EntBlockDef.begin(), EntBlockDef.end(), [](const auto& a, const auto& b) {
               return a.nNumber < b.nNumber;
             })->nNumber + 1;
  }
  ColLtp_Check(co, tp);
  TEntJwwBlockDef d;
  d.att.lGroup = static_cast<std::uint32_t>(cn);
  d.att.nGLayer = static_cast<std::uint16_t>(lg);
  d.att.nLayer = static_cast<std::uint16_t>(ly);
  d.att.nPenColor = static_cast<std::uint16_t>(co);
  d.att.nPenStyle = static_cast<std::uint8_t>(tp);
  d.att.nPenWidth = static_cast<std::uint16_t>(wd);
  d.att.sFlg = static_cast<std::uint16_t>(((fl & 0x1) ? 0x20 : 0) | ((fl & 0x2) ? 0x2000 : 0) |
                                          ((fl & 0x4) ? 0x800 : 0) | ((fl & 0x8) ? 0x1000 : 0));
  d.nNumber = number;
  d.strName = std::move(name);
  try {
    EntBlockDef.push_back(std::move(d));
  } catch (const std::bad_alloc&) {
    return false;
  }
  ++*ListCounts().n2;
  return true;
}

void TJwwDocBase::AddBlkDefPost(int bdn) {
  if (ValidDef(bdn)) ShrinkList(DefLists(EntBlockDef[static_cast<std::size_t>(bdn)]));
}
