// New records for the building operations of the JWC and JWK documents.
// lg and ly outside 0 to 15 become 0; colours and line types pass the value
// checks; fl selects the flag bits each record kind knows.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "formats/jwc/jwc_records.h"

TEntJwcLine MakeJwcLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2, double py2);
TEntJwcArc2 MakeJwcArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr, double ph,
                       double psa, double pea, double pka);
// A kind outside 1 to 10 becomes 10. The pool address is 0 until written.
TEntJwcMoji2 MakeJwcMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                         const std::u16string& ps);
TEntJwcTen MakeJwcTen(int lg, int ly, int co, int fl, double px, double py);
std::uint8_t JwcLayerByte(int lg, int ly);

// False, leaving the list as it was, when memory runs out.
template <class Rec>
bool AppendJwcRecord(std::vector<Rec>& list, Rec rec) {
  try {
    list.push_back(std::move(rec));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Room for this many more elements in each list before a run of additions.
constexpr std::size_t kJwcAddStep = 200;

template <class Rec>
bool ReserveJwcRecords(std::vector<Rec>& list) {
  try {
    list.reserve(list.size() + kJwcAddStep);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

template <class Rec>
bool TrimJwcRecords(std::vector<Rec>& list) {
  try {
    list.shrink_to_fit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
