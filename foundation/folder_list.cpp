#include "foundation/folder_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "foundation/dates.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

std::vector<FileListItem> FileList;

namespace {

// "*" any run of characters, "?" one character; both texts already in upper
// case.
bool MaskMatches(std::u16string_view mask, std::u16string_view name) {
  size_t m = 0;
  size_t n = 0;
  size_t star = std::u16string_view::npos;
  size_t resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == u'*') {
      star = m++;
      resume = n;
    } else if (star != std::u16string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

// Calls add(name, stat) for every entry of the folder that wanted accepts
// by its name and directory type, and whose target exists; links are
// followed. Names are kept as the system has them (FromFsPath), so that
// folder + name leads back to the entry. Only wanted entries are looked up,
// so that listing the few drawings of a large folder does not read every
// file's size and date.
template <typename Wanted, typename Add>
void ListFolder(std::u16string_view folder, Wanted wanted, Add add) {
  const auto closer = [](DIR* d) { closedir(d); };
  const std::unique_ptr<DIR, decltype(closer)> dir(opendir(ToFsPath(folder).c_str()), closer);
  if (!dir) return;
  while (const dirent* e = readdir(dir.get())) {
    const std::u16string name = FromFsPath(e->d_name);
    if (!wanted(name, e->d_type)) continue;
    struct stat st {};
    if (fstatat(dirfd(dir.get()), e->d_name, &st, 0) != 0) continue;
    add(name, st);
  }
}

// The directory type, when the file system reports one, tells a folder from
// a file without a look-up; links and unknown types need one.
bool MayBeFolder(unsigned char type) { return type == DT_DIR || type == DT_LNK || type == DT_UNKNOWN; }
bool MayBeFile(unsigned char type) { return type == DT_REG || type == DT_LNK || type == DT_UNKNOWN; }

FileListItem MakeItem(const std::u16string& name, const struct stat& st, bool is_dir) {
  FileListItem item;
  item.FName = name;
  // Directory searches report no size for folders.
  item.FSize = is_dir ? 0 : static_cast<std::int64_t>(st.st_size);
  const TDateTime t = DateTimeFromTime(st.st_mtime);
  item.FDate = FormatDate(t);
  item.FTime = FormatTime(t);
  item.FDir = is_dir;
  return item;
}

}  // namespace

void FileListClear() {
  FileList.clear();
  FileList.shrink_to_fit();
}

void GetFolderList(std::u16string_view folder) {
  FileListClear();
  ListFolder(
      folder, [](const std::u16string& name, unsigned char type) { return name != u"." && MayBeFolder(type); },
      [](const std::u16string& name, const struct stat& st) {
        if (S_ISDIR(st.st_mode)) FileList.push_back(MakeItem(name, st, true));
      });
}

void GetFileList(std::u16string_view folder, std::u16string_view mask) {
  FileListClear();
  const std::u16string upper_mask = StrUpper(mask);
  ListFolder(
      folder,
      [&upper_mask](const std::u16string& name, unsigned char type) {
        return MayBeFile(type) && MaskMatches(upper_mask, StrUpper(name));
      },
      [](const std::u16string& name, const struct stat& st) {
        if (S_ISREG(st.st_mode)) FileList.push_back(MakeItem(name, st, false));
      });
}
