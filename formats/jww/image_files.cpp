/*
 * Creates, fills and checks the files of bound images. NewFile opens a fresh file with
 * O_CREAT|O_EXCL|O_NOFOLLOW after unlinking whatever held the name, takes writes, and keeps the
 * file only when Commit closes it cleanly; a NewFile destroyed uncommitted unlinks its file.
 * GunzipFile and GzipFile stream a source through zlib in 64 KiB chunks into a NewFile, so a
 * failed run leaves no output behind. ReadSmallFile loads a whole regular file only after checking
 * its size against a bound.
 */
#include "formats/jww/image_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <fstream>

#include "foundation/strings.h"

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Passed to both inflateInit2 and deflateInit2, so input with a zlib wrapper or raw deflate data
// fails to inflate and is reported as Damaged.
constexpr int kGzipWindowBits = 31;  // 15 bits of window, gzip wrapper only

// write may accept fewer bytes than asked, so this loops: 100 bytes written as 60 then 40 advances
// p and n each time. EINTR retries the same call; any other error, or a zero-byte write that would
// otherwise loop forever, returns false.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

}  // namespace

// The ".." test is a substring search, so "a..b" is rejected as well as "..".
bool IsPlainImageName(std::u16string_view name) {
  if (name.empty() || name == u"." || name.find(u"..") != std::u16string_view::npos) return false;
  for (const char16_t c : name) {
    if (c == u'/' || c == u'\\' || IsCtrlChar(c)) return false;
  }
  return true;
}

// lstat does not follow links, so a link at the name is itself unlinked and never its target. A
// directory returns early with fd_ still -1, so ok() is false. If unlink fails, O_EXCL makes open
// fail on the remaining entry, and it also fails if anything appears at the name between unlink
// and open. 0644 is further reduced by the umask.
NewFile::NewFile(const std::filesystem::path& path) : path_(path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return;
    ::unlink(path.c_str());
  }
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// A file never committed is closed and unlinked here, which is what makes early returns in the
// gzip functions leave nothing behind.
NewFile::~NewFile() {
  if (fd_ >= 0) Discard();
}

// failed_ is sticky: after one short or failed write every later Write returns false and Commit
// discards the file.
bool NewFile::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0 || failed_) return false;
  if (!WriteAll(fd_, bytes.data(), bytes.size())) failed_ = true;
  return !failed_;
}

// A second Commit, or one after Discard, finds fd_ at -1 and returns false. An error from close
// also removes the file, because the data may not have been stored.
bool NewFile::Commit() {
  if (fd_ < 0) return false;
  if (failed_) {
    Discard();
    return false;
  }
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!closed) ::unlink(path_.c_str());
  return closed;
}

// Unlinks by the stored path, so the file is removed even when close reports an error.
void NewFile::Discard() {
  ::close(fd_);
  fd_ = -1;
  ::unlink(path_.c_str());
}

// Each input chunk is inflated in 64 KiB output pieces until the chunk is used up or the stream
// ends; bytes after the end of the gzip stream are not read. On any failure Commit is skipped and
// the destructor of out unlinks dst.
TGunzipResult GunzipFile(const std::filesystem::path& src, const std::filesystem::path& dst, std::uint64_t limit) {
  std::ifstream in(src, std::ios::binary);
  if (!in) return {TBindImageProblem::Damaged};
  NewFile out(dst);
  if (!out.ok()) return {TBindImageProblem::WriteFailed};
  z_stream z{};
  // The output file already exists at this point; returning here lets out's destructor remove it.
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) return {TBindImageProblem::WriteFailed};
  std::array<std::uint8_t, kChunk> inBuf{};
  std::array<std::uint8_t, kChunk> outBuf{};
  TGunzipResult r;
  int rc = Z_OK;
  while (r && rc != Z_STREAM_END) {
    in.read(reinterpret_cast<char*>(inBuf.data()), inBuf.size());
    const std::streamsize got = in.gcount();
    // Input ran out before inflate returned Z_STREAM_END, so the stream is truncated.
    if (got <= 0) {
      r.problem = TBindImageProblem::Damaged;  // ends before the gzip stream does
      break;
    }
    z.next_in = inBuf.data();
    z.avail_in = static_cast<uInt>(got);
    while (r && z.avail_in > 0 && rc != Z_STREAM_END) {
      z.next_out = outBuf.data();
      z.avail_out = static_cast<uInt>(outBuf.size());
      rc = inflate(&z, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END) {
        r.problem = TBindImageProblem::Damaged;
        break;
      }
      const std::size_t produced = outBuf.size() - z.avail_out;
      r.bytes += produced;
      // The count is checked before the piece is written, so nothing beyond the limit reaches the
      // file: with limit 100, 90 bytes already written and a piece of 30, bytes becomes 120 and
      // the file is dropped as TooLarge.
      if (r.bytes > limit) {
        r.problem = TBindImageProblem::TooLarge;
      } else if (!out.Write(std::span(outBuf.data(), produced))) {
        r.problem = TBindImageProblem::WriteFailed;
      } else if (produced == 0 && rc == Z_OK && z.avail_in > 0 && z.avail_out > 0) {
        r.problem = TBindImageProblem::Damaged;  // no progress
      }
    }
  }
  inflateEnd(&z);
  // Only a fully successful run commits; otherwise out's destructor removes the partial file.
  if (r && !out.Commit()) r.problem = TBindImageProblem::WriteFailed;
  return r;
}

bool GzipFile(const std::filesystem::path& src, const std::filesystem::path& dst) {
  std::ifstream in(src, std::ios::binary);
  if (!in) return false;
  NewFile out(dst);
  if (!out.ok()) return false;
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::array<std::uint8_t, kChunk> inBuf{};
  std::array<std::uint8_t, kChunk> outBuf{};
  bool ok = true;
  int flush = Z_NO_FLUSH;
  // The last read sets Z_FINISH, which also ends the outer loop. A 100 KiB file reads 64 KiB
  // without eof, then 36 KiB with eof; a file of exactly 64 KiB takes a third pass that reads 0
  // bytes, sees eof and finishes with empty input.
  while (ok && flush != Z_FINISH) {
    in.read(reinterpret_cast<char*>(inBuf.data()), inBuf.size());
    const std::streamsize got = in.gcount();
    if (in.bad()) {
      ok = false;
      break;
    }
    flush = in.eof() ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = inBuf.data();
    z.avail_in = static_cast<uInt>(got);
    do {
      z.next_out = outBuf.data();
      z.avail_out = static_cast<uInt>(outBuf.size());
      if (deflate(&z, flush) == Z_STREAM_ERROR) {
        ok = false;
        break;
      }
      ok = out.Write(std::span(outBuf.data(), outBuf.size() - z.avail_out));
    } while (ok && z.avail_out == 0);
  }
  deflateEnd(&z);
  return ok && out.Commit();
}

// is_regular_file follows links. The size is compared with max before any allocation, and a short
// read, as when the file shrinks after the size check, returns false. An empty file yields true
// with out empty.
bool ReadSmallFile(const std::filesystem::path& path, std::uint64_t max, std::vector<std::uint8_t>& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > max) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
  return static_cast<std::uintmax_t>(in.gcount()) == size;
}
