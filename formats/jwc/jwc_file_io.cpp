#include "formats/jwc/jwc_file_io.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "foundation/paths.h"

namespace {

namespace fs = std::filesystem;

// Enough attempts to step past temporary files left by other writers.
constexpr int kTempNameAttempts = 16;

// Opens a new file beside target that did not exist before.
std::FILE* CreateTempBeside(const fs::path& target, fs::path& temp) {
  std::random_device rd;
  for (int i = 0; i < kTempNameAttempts; ++i) {
    temp = target;
    temp += ".tmp" + std::to_string(rd() % 1000000u);
    // "x": fail instead of truncating a file that already exists.
    if (std::FILE* f = std::fopen(temp.c_str(), "wbx")) return f;
  }
  return nullptr;
}

}  // namespace

bool JwcReadFile(std::u16string_view FName, ByteString& out) {
  out.clear();
  const fs::path path = ToFsPath(FName);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxJwcFileSize) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
  out.resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

ByteString JwcReadFileHead(std::u16string_view FName, std::size_t n) {
  std::ifstream in(ToFsPath(FName), std::ios::binary);
  ByteString head(n);
  if (!in) return {};
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(n));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

bool JwcWriteFile(std::u16string_view FName, std::span<const std::uint8_t> bytes) {
  const fs::path target = ToFsPath(FName);
  fs::path temp;
  std::FILE* f = CreateTempBeside(target, temp);
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (written && closed) fs::rename(temp, target, ec);
  if (!written || !closed || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}
