#include "foundation/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/filesInternal.h"
#include "foundation/sjis.h"
#include "foundation/systemError.h"

namespace orv {

namespace files_internal {

namespace {

FileFaultHook& FaultHook() {
  static FileFaultHook hook;
  return hook;
}

}  // namespace

int Fault(FileStep step, const std::string& osPath) {
  const FileFaultHook& hook = FaultHook();
  return hook ? hook(step, osPath) : 0;
}

std::string Reason(int error) {
  if (error == kNotRegularFile) return Sjis("普通のファイルではありません");
  return SystemErrorText(error);
}

void Fail(std::string_view before, std::string_view path, std::string_view after, int error) {
  throw Error(Sjis(before) + std::string(path) + Sjis(after) + Reason(error));
}

std::string Printable(std::string_view path) {
  std::string shown;
  for (std::size_t i = 0, length; i < path.size(); i += length) {
    length = CharLengthAt(path, i);
    std::string_view character = path.substr(i, length);
    bool good = character[0] != '\0' && Cp932ToUtf8Strict(character).has_value();
    shown += good ? character : std::string_view("?");
  }
  return shown;
}

std::optional<std::string> TryOsPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  return Cp932ToUtf8Strict(path);
}

std::string FolderOf(const std::string& osPath) {
  std::size_t slash = osPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : osPath.substr(0, slash);
}

int OpenRegular(const std::string& osPath, int flags, struct stat& st, int& error) {
  const int fd = ::open(osPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  error = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? kNotRegularFile : 0;
  // Reads and writes of a regular file wait as they always do.
  if (error == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error == 0) return fd;
  ::close(fd);
  return -1;
}

}  // namespace files_internal

using namespace files_internal;

std::string ToOsPath(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  if (!osPath) {
    throw Error(Sjis("ファイル名「") + Printable(path) + Sjis("」に使えない文字があります。"));
  }
  return *osPath;
}

std::optional<std::string> FromOsPath(std::string_view osPath) { return Utf8ToCp932(osPath); }

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::string OsNameForMessage(std::string_view osName) {
  std::string shown;
  char code[16];
  for (std::size_t i = 0; i < osName.size();) {
    const std::size_t length = Utf8Length(osName, i);
    const auto byte = static_cast<unsigned char>(osName[i]);
    // A control character (a line break in a name) would break the message's lines.
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      std::snprintf(code, sizeof code, "<x%02X>", byte);
      shown += code;
      ++i;
      continue;
    }
    const std::string_view character = osName.substr(i, length);
    if (std::optional<std::string> sjis = Utf8ToCp932(character)) {
      shown += *sjis;
    } else {
      unsigned point = static_cast<unsigned char>(character[0]) & (0x7Fu >> length);
      for (std::size_t k = 1; k < length; ++k) point = point << 6 | (character[k] & 0x3F);
      std::snprintf(code, sizeof code, "<U+%04X>", point);
      shown += code;
    }
    i += length;
  }
  return shown;
}

std::string NameNotShiftJisMessage(std::string_view osName) {
  return Sjis("ファイル名「") + OsNameForMessage(osName) +
         Sjis("」には Shift-JIS で表せない文字が含まれています。");
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
  return 0;
}

int ReadAll(int fd, std::string& out, std::size_t limit) {
  char buffer[65536];
  for (;;) {
    const std::size_t room = limit > out.size() ? limit - out.size() : 0;
    // At the limit one byte more is asked for: it tells a file of exactly `limit` bytes from
    // a longer one.
    const ssize_t got = ::read(fd, buffer, room == 0 ? 1 : std::min(sizeof buffer, room));
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    if (room == 0) return EFBIG;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

namespace {
constexpr std::string_view kReadBefore = "ファイル「", kReadAfter = "」を読み込めません: ";
}  // namespace

std::string ReadFileBytes(std::string_view path, std::size_t limit) {
  FileReader file(path);
  if (file.Size() > limit) Fail(kReadBefore, path, kReadAfter, EFBIG);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  std::size_t got = file.Read(bytes.data(), bytes.size());
  bytes.resize(got);
  if (got == file.Size()) {
    // A file still growing is read to its end, but not past the limit.
    char chunk[65536];
    while (std::size_t more = file.Read(chunk, sizeof chunk)) {
      if (bytes.size() + more > limit) Fail(kReadBefore, path, kReadAfter, EFBIG);
      bytes.append(chunk, more);
    }
  }
  return bytes;
}

FileReader::FileReader(std::string_view path) : path_(path) {
  const std::string osPath = ToOsPath(path);
  struct stat st {};
  int error = 0;
  fd_ = OpenRegular(osPath, O_RDONLY, st, error);
  if (fd_ < 0) {
    Fail(kReadBefore, path, kReadAfter,
         error == kNotRegularFile && S_ISDIR(st.st_mode) ? EISDIR : error);
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
}

FileReader::~FileReader() { ::close(fd_); }

std::size_t FileReader::Read(char* out, std::size_t size) {
  const std::size_t got = ReadAt(out, size, position_);
  position_ += got;
  return got;
}

std::size_t FileReader::ReadAt(char* out, std::size_t size, std::uint64_t offset) const {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(kReadBefore, path_, kReadAfter, errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void WriteFileBytes(std::string_view path, std::string_view bytes) {
  const std::string osPath = ToOsPath(path);
  static constexpr std::string_view kBefore = "ファイル「", kAfter = "」に書き込めません: ";
  FileHandle fd(::open(osPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.ok()) Fail(kBefore, path, kAfter, errno);
  if (int error = WriteAll(fd.get(), bytes)) Fail(kBefore, path, kAfter, error);
  if (int error = fd.Close()) Fail(kBefore, path, kAfter, error);
}

bool FileExists(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  struct stat st;
  return osPath && ::stat(osPath->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  struct stat st;
  return osPath && ::stat(osPath->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderWritable(std::string_view folder) {
  std::optional<std::string> osPath = TryOsPath(folder);
  if (!osPath || !DirectoryExists(folder)) return false;
  if (Fault(FileStep::CreateTemp, *osPath) != 0) return false;
  return ::access(osPath->c_str(), W_OK | X_OK) == 0;
}

bool FolderOwnedByUser(std::string_view folder) {
  std::optional<std::string> osPath = TryOsPath(folder);
  struct stat st;
  return osPath && ::stat(osPath->empty() ? "." : osPath->c_str(), &st) == 0 &&
         S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool IsReadOnlyFile(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  struct stat st;
  if (!osPath || ::stat(osPath->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) == 0;
  // The superuser may write anything; the bits still say the file is meant to stay as it is.
  if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
  return ::access(osPath->c_str(), W_OK) != 0 && errno == EACCES;
}

bool DeleteFileAt(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  return osPath && ::unlink(osPath->c_str()) == 0;
}

bool ForceDirectories(std::string_view path) {
  std::optional<std::string> osPath = TryOsPath(path);
  if (!osPath || osPath->empty()) return false;
  for (std::size_t slash = osPath->find('/', 1); slash != std::string::npos;
       slash = osPath->find('/', slash + 1)) {
    ::mkdir(osPath->substr(0, slash).c_str(), 0777);
  }
  ::mkdir(osPath->c_str(), 0777);
  return DirectoryExists(path);
}

void SetFileFaultHook(FileFaultHook hook) { FaultHook() = std::move(hook); }

}  // namespace orv
