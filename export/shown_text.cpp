/*
 * Turns a stored Jw_cad text into the characters it shows. ShownText first strips a trailing fit
 * marker. It then returns a text variable's value or a reference text's value when one applies,
 * and otherwise removes inline codes with DropCodes. Both value paths return early, so their
 * results are never code-stripped.
 */
#include "export/shown_text.h"

#include "render/text_variables.h"

namespace {

bool IsDigit1to9(char16_t c) { return c >= u'1' && c <= u'9'; }

// Fit markers only stretch or squeeze the text between its ends.
void DropFitMarkers(std::u16string& s) {
  // At most one kind of marker is removed: "ABC^3" becomes "ABC"; otherwise a single "･" is
  // dropped; otherwise a whole run such as "A・・" becomes "A".
  if (s.size() >= 2 && s[s.size() - 2] == u'^' && IsDigit1to9(s.back())) {
    s.resize(s.size() - 2);
  } else if (!s.empty() && s.back() == u'･') {
    s.pop_back();
  } else {
    while (!s.empty() && s.back() == u'・') s.pop_back();
  }
}

// Codes change the look of what follows, never the characters: "^*" turns
// them off until "^^".
std::u16string DropCodes(std::u16string_view s) {
  constexpr std::u16string_view kStyle = u"!/_-#";
  constexpr std::u16string_view kPlacing = u"udonbBcw";
  std::u16string r;
  bool codes = true;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A "^" in last place has nothing to act on and is kept.
    if (s[i] != u'^' || i + 1 >= s.size()) {
      r += s[i];
      continue;
    }
    const char16_t c = s[i + 1];
    // While codes are off, only "^^" is consumed, turning them back on; every other caret is
    // copied.
    if (!codes) {
      if (c == u'^') {
        codes = true;
        ++i;
      } else {
        r += s[i];
      }
      continue;
    }
    if (c == u'*') {
      codes = false;
      ++i;
    } else if (kStyle.find(c) != std::u16string_view::npos) {
      ++i;
    } else if (c == u'$' && i + 2 < s.size() && IsDigit1to9(s[i + 2])) {
      i += 2;
    } else if (kPlacing.find(c) != std::u16string_view::npos && i + 2 < s.size() && s[i + 2] != u'^') {
      ++i;
    } else {
      // An unknown code keeps its caret; the next character is then copied by the following pass.
      r += s[i];
    }
  }
  return r;
}

}  // namespace

std::u16string ShownText(std::u16string_view s, const std::vector<TStr2List>* refs, const TDateTime& now,
                         double groupScale) {
  std::u16string text(s);
  DropFitMarkers(text);
  std::u16string value;
  if (MayBeTextVariable(text) && TextVariableValue(text, now, groupScale, value)) return value;
  // With refs null, "%%" texts fall through to code removal.
  if (refs != nullptr && text.starts_with(u"%%")) {
    if (const std::u16string* ref = RefListLookup(*refs, text)) return *ref;
    // An unknown key returns the text as it is, with its codes left in.
    return text;
  }
  // Texts without "^" are returned without another pass.
  return text.find(u'^') == std::u16string::npos ? text : DropCodes(text);
}
