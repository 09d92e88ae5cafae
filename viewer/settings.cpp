#include "viewer/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/file_bytes.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

// The eight lines of the window, then the look of the drawing view.
constexpr int kSettingsLines = 9;
// Nine short lines fit many times over; anything longer is not ours.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Closes a descriptor when leaving scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Up to limit + 1 bytes of a regular file, so that the caller sees whether
// there was more. Opening without blocking keeps a FIFO from hanging us
// before fstat tells what it is.
std::string ReadRegularFileHead(std::u16string_view path, std::size_t limit) {
  Fd f{::open(ToFsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (f.fd < 0) return {};
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  std::string out(limit + 1, '\0');
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t k = ::read(f.fd, out.data() + got, out.size() - got);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    got += static_cast<std::size_t>(k);
  }
  out.resize(got);
  return out;
}

// Complete lines of the text: ended by CR LF, LF or CR, or by the end of a
// file that was read whole. A line cut off at the size limit is not complete.
std::vector<std::string_view> CompleteLines(std::string_view text, bool whole) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (whole && start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool HasCtrlChar(std::u16string_view text) { return std::any_of(text.begin(), text.end(), IsCtrlChar); }

}  // namespace

TLoadedSettings LoadSettings(std::u16string_view path) {
  TLoadedSettings loaded;
  std::string bytes = ReadRegularFileHead(path, kMaxSettingsBytes);
  const bool whole = bytes.size() <= kMaxSettingsBytes;
  if (!whole) bytes.resize(kMaxSettingsBytes);
  std::string_view text = bytes;
  // Editors may add a byte-order mark.
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  const std::vector<std::string_view> lines = CompleteLines(text, whole);

  TSettings& s = loaded.values;
  const auto line = [&lines](int i) { return FromUtf8(lines[static_cast<std::size_t>(i)]); };
  const int n = std::min(static_cast<int>(lines.size()), kSettingsLines);
  if (n > 0) s.left = StrToIntDef0(line(0));
  if (n > 1) s.top = StrToIntDef0(line(1));
  if (n > 2) s.width = StrToIntDef0(line(2));
  if (n > 3) s.height = StrToIntDef0(line(3));
  if (n > 4) s.comboIndex = StrToIntDef0(line(4));
  if (n > 5) s.treeHeight = StrToFloatDef0(line(5));
  // The folder is a name of the system's, kept as its bytes.
  if (n > 6) s.folder = FromFsPath(lines[6]);
  if (n > 7) s.listWidth = StrToFloatDef0(line(7));
  if (n > 8) s.printLook = StrToIntDef0(line(8)) == 1;
  loaded.linesRead = n;
  return loaded;
}

bool SaveSettings(std::u16string_view path, const TSettings& values) {
  const std::string folder = HasCtrlChar(values.folder) ? std::string() : ToFsPath(values.folder).native();
  std::string text;
  const auto add = [&text](std::string_view line) {
    text += line;
    text += kLineEnd;
  };
  for (const std::u16string& line :
       {IntToText(values.left), IntToText(values.top), IntToText(values.width), IntToText(values.height),
        IntToText(values.comboIndex), FloatToText(values.treeHeight)}) {
    add(ToUtf8(line));
  }
  add(folder);
  add(ToUtf8(FloatToText(values.listWidth)));
  add(ToUtf8(IntToText(values.printLook ? 1 : 0)));
  return static_cast<bool>(
      WriteFileAtomic(ToFsPath(path), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}
