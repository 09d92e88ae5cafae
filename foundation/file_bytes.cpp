#include "foundation/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>

#include "foundation/leftovers.h"

namespace {

// Closes a descriptor when leaving scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Temporary files of WriteFileAtomic: ".tovik-" + process id + "-" + a
// number, at most 38 bytes, so that any name the system allows can be saved.
constexpr std::string_view kTempPrefix = ".tovik-";
constexpr std::string_view kTempExt = ".tmp";

std::string TempName() {
  static std::atomic<unsigned> counter{0};
  return LeftoverPrefix(kTempPrefix) + std::to_string(counter++) + std::string(kTempExt);
}

// Opening without blocking keeps a FIFO from hanging us before fstat tells
// what it is; for a regular file the flag changes nothing.
int OpenRegular(const std::filesystem::path& path) {
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  struct stat st {};
  if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = f.fd;
  f.fd = -1;
  return fd;
}

// The reason of the failed call that set errno.
TWriteResult Failed() { return {WriteProblemOfErrno(errno)}; }

}  // namespace

FileBytes::~FileBytes() {
  if (mapped_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

bool FileBytes::Open(const std::filesystem::path& path) {
  Fd f{OpenRegular(path)};
  if (f.fd < 0) return false;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return false;
  if (st.st_size == 0) return true;
  void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, f.fd, 0);
  if (p == MAP_FAILED) return false;
  data_ = static_cast<const std::uint8_t*>(p);
  size_ = static_cast<std::size_t>(st.st_size);
  mapped_ = true;
  return true;
}

std::vector<std::uint8_t> ReadFileHead(const std::filesystem::path& path, std::size_t n) {
  Fd f{OpenRegular(path)};
  if (f.fd < 0) return {};
  std::vector<std::uint8_t> out(n);
  std::size_t got = 0;
  while (got < n) {
    const ssize_t k = ::read(f.fd, out.data() + got, n - got);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    got += static_cast<std::size_t>(k);
  }
  out.resize(got);
  return out;
}

TWriteResult WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path target = path;
  if (const TWriteTarget t = ResolveWriteTarget(target); t != TWriteTarget::Ok) return {t};
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  RemoveLeftovers(dir, kTempPrefix);
  const std::filesystem::path temp = dir / TempName();
  Fd f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)};
  if (f.fd < 0) return Failed();
  TWriteResult result;
  const auto check = [&result](bool ok) {
    if (!ok && result) result = Failed();
    return ok;
  };
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (result && left > 0) {
    const ssize_t k = ::write(f.fd, p, left);
    if (k < 0 && errno == EINTR) continue;
    // A write that takes nothing has found no room.
    if (k == 0) errno = ENOSPC;
    if (!check(k > 0)) break;
    p += k;
    left -= static_cast<std::size_t>(k);
  }
  struct stat st {};
  if (result && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) check(::fchmod(f.fd, st.st_mode & 07777) == 0);
  if (result) check(::fsync(f.fd) == 0);
  check(::close(f.fd) == 0);
  f.fd = -1;
  if (result) check(::rename(temp.c_str(), target.c_str()) == 0);
  if (!result) ::unlink(temp.c_str());
  return result;
}
