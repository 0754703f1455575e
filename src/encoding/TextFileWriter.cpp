#include "encoding/TextFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "encoding/EncodingMessages.h"
#include "encoding/Iconv.h"
#include "encoding/TextPlace.h"
#include "encoding/Twins.h"
#include "foundation/charClass.h"
#include "foundation/cp932.h"
#include "foundation/cp932_tables.h"

namespace orv {

namespace {

// Texts below this size are written on the caller's thread alone.
constexpr std::uint64_t kStretchSize = std::uint64_t{4} << 20;
constexpr unsigned kMostThreads = 4;
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr std::uint8_t kLengthBits = 0x03;
constexpr std::uint8_t kTwinBit = 0x80;

// The UTF-8 of a character and what to know about it: its byte count (0: no character) and
// whether it is a twin, whose code point depends on the file.
struct Utf8Bytes {
  char bytes[3] = {};
  std::uint8_t info = 0;
};

Utf8Bytes Utf8Of(char32_t u) {
  Utf8Bytes b;
  if (u == kNoCodePoint) return b;
  if (u < 0x80) {
    b.info = 1, b.bytes[0] = static_cast<char>(u);
  } else if (u < 0x800) {
    b.info = 2;
    b.bytes[0] = static_cast<char>(0xC0 | (u >> 6));
    b.bytes[1] = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    b.info = 3;
    b.bytes[0] = static_cast<char>(0xE0 | (u >> 12));
    b.bytes[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    b.bytes[2] = static_cast<char>(0x80 | (u & 0x3F));
  }
  return b;
}

// Every CP932 code as CP932 reads it; two-byte codes at [lead * 256 + trail].
struct Utf8Table {
  Utf8Bytes single[256];
  Utf8Bytes twoByte[0x10000];
};

const Utf8Table& Table() {
  static const std::unique_ptr<Utf8Table> table = [] {
    auto t = std::make_unique<Utf8Table>();
    for (unsigned b = 0; b < 256; ++b) t->single[b] = Utf8Of(Cp932ToUnicode(b));
    for (unsigned code = 0x8100; code <= 0xFCFF; ++code) {
      if (!IsLeadByte(static_cast<unsigned char>(code >> 8))) continue;
      t->twoByte[code] = Utf8Of(Cp932ToUnicode(code));
      if (IsTwinCode(code)) t->twoByte[code].info |= kTwinBit;
    }
    return t;
  }();
  return *table;
}

// A byte sequence that is no character, where it lies; it becomes a message.
struct WriteFault {
  std::uint64_t Offset;
};

bool EndsInBreak(std::span<const std::string_view> pieces) {
  char last[2] = {0, 0};
  for (std::string_view piece : pieces) {
    for (std::size_t i = piece.size() > 2 ? piece.size() - 2 : 0; i < piece.size(); ++i) {
      last[0] = last[1], last[1] = piece[i];
    }
  }
  return last[0] == '\r' && last[1] == '\n';
}

// Walks the text and writes it at `out`, which has room for three bytes per byte of text
// (UTF-8) or one (Shift-JIS), and a few more.
class Writer {
 public:
  Writer(const FileFormat& format, const TextMarks& marks, char* out)
      : format_(format),
        marks_(marks.All()),
        twins_(TwinChoiceFor(format.Encoding)),
        begin_(out),
        out_(out) {}

  // Writes the pieces, which start at `base` in the text.
  void Text(std::span<const std::string_view> pieces, std::uint64_t base);
  std::size_t Written() const { return static_cast<std::size_t>(out_ - begin_); }

 private:
  std::size_t Run(std::string_view run, std::uint64_t base, bool last) {
    return format_.Encoding == TextEncoding::ShiftJis ? RunAsHeld(run, base, last)
                                                      : RunUnicode(run, base, last);
  }
  std::size_t RunAsHeld(std::string_view run, std::uint64_t base, bool last);
  std::size_t RunUnicode(std::string_view run, std::uint64_t base, bool last);
  void Put(std::string_view bytes) {
    std::memcpy(out_, bytes.data(), bytes.size());
    out_ += bytes.size();
  }
  void LineBreak(std::uint64_t at);
  void Twin(unsigned code, std::uint64_t at);
  const TextMarks::Mark* MarkAt(std::uint64_t at);

  const FileFormat& format_;
  const std::vector<TextMarks::Mark>& marks_;
  std::size_t nextMark_ = 0;
  const TwinChoice& twins_;
  char* const begin_;
  char* out_;
};

const TextMarks::Mark* Writer::MarkAt(std::uint64_t at) {
  while (nextMark_ < marks_.size() && static_cast<std::uint64_t>(marks_[nextMark_].Offset) < at) {
    ++nextMark_;
  }
  if (nextMark_ < marks_.size() && static_cast<std::uint64_t>(marks_[nextMark_].Offset) == at) {
    return &marks_[nextMark_];
  }
  return nullptr;
}

void Writer::LineBreak(std::uint64_t at) {
  orv::LineBreak kind = format_.Break;
  if (!marks_.empty()) {
    if (const TextMarks::Mark* mark = MarkAt(at)) {
      kind = TextMarks::BreakOf(mark->Value).value_or(kind);
    }
  }
  Put(LineBreakBytes(kind));
}

// A twin is written as the file had it, while its mark is there and the encoding holds it,
// and otherwise the encoding's usual way.
void Writer::Twin(unsigned code, std::uint64_t at) {
  char32_t written = twins_.Default(code);
  if (const TextMarks::Mark* mark = MarkAt(at)) {
    const char32_t had = mark->Value;
    if (!TextMarks::BreakOf(had) && UnicodeToCp932(had) == static_cast<int>(code) &&
        twins_.Holds(had)) {
      written = had;
    }
  }
  const Utf8Bytes utf8 = Utf8Of(written);
  Put({utf8.bytes, static_cast<std::size_t>(utf8.info & kLengthBits)});
}

// Shift-JIS: only the breaks change, and a CR is never part of a character.
std::size_t Writer::RunAsHeld(std::string_view run, std::uint64_t base, bool last) {
  std::size_t i = 0;
  while (i < run.size()) {
    const void* found = std::memchr(run.data() + i, '\r', run.size() - i);
    const std::size_t cr =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - run.data()) : run.size();
    Put(run.substr(i, cr - i));
    i = cr;
    if (i == run.size()) break;
    if (i + 1 == run.size() && !last) return i;
    if (i + 1 < run.size() && run[i + 1] == '\n') {
      LineBreak(base + i);
      i += 2;
    } else {
      Put("\r");
      ++i;
    }
  }
  return i;
}

// Writes what it can of `run` (at `base` in the text) and gives how much that was: all of it
// unless the run ends inside a character or a CR LF that the next run completes.
std::size_t Writer::RunUnicode(std::string_view run, std::uint64_t base, bool last) {
  const Utf8Table& table = Table();
  const auto* p = reinterpret_cast<const unsigned char*>(run.data());
  const std::size_t n = run.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned c = p[i];
    if (c >= 0x80) {
      // Runs of two-byte characters.
      const std::size_t runStart = i;
      while (i + 2 <= n) {
        const unsigned lead = p[i];
        const Utf8Bytes& utf8 = table.twoByte[lead * 256 + p[i + 1]];
        if (!IsLeadByte(static_cast<unsigned char>(lead)) || (utf8.info & ~kLengthBits) != 0 ||
            utf8.info == 0) {
          break;
        }
        std::memcpy(out_, &utf8, 4);  // the fourth byte is overwritten by what follows
        out_ += utf8.info;
        i += 2;
      }
      if (i != runStart) continue;
      const bool lead = IsLeadByte(static_cast<unsigned char>(c));
      if (lead && i + 1 == n && !last) return i;
      const Utf8Bytes& utf8 =
          lead ? table.twoByte[c * 256 + (i + 1 < n ? p[i + 1] : 0u)] : table.single[c];
      if ((utf8.info & kLengthBits) == 0) throw WriteFault{base + i};
      if (utf8.info & kTwinBit) {
        Twin(c * 256 + p[i + 1], base + i);
      } else {
        std::memcpy(out_, &utf8, 4);
        out_ += utf8.info & kLengthBits;
      }
      i += lead ? 2 : 1;
    } else if (c == '\r') {
      if (i + 1 == n && !last) return i;
      if (i + 1 < n && p[i + 1] == '\n') {
        LineBreak(base + i);
        i += 2;
      } else {
        *out_++ = '\r';
        ++i;
      }
    } else {
      // Eight at a time, stopping at the first CR or byte above ASCII.
      while (i + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        std::memcpy(out_, &word, 8);
        const std::uint64_t x = word ^ (kOnes * '\r');
        const std::uint64_t stop = (word & kHigh) | (~(((x & ~kHigh) + ~kHigh) | x) & kHigh);
        if (stop != 0) {
          const auto plain = static_cast<std::size_t>(__builtin_ctzll(stop) / 8);
          out_ += plain, i += plain;
          break;
        }
        out_ += 8, i += 8;
      }
      for (; i < n && p[i] < 0x80 && p[i] != '\r'; ++i) *out_++ = static_cast<char>(p[i]);
    }
  }
  return n;
}

void Writer::Text(std::span<const std::string_view> pieces, std::uint64_t base) {
  nextMark_ = marks_.empty()
                  ? 0
                  : static_cast<std::size_t>(
                        std::lower_bound(marks_.begin(), marks_.end(), base,
                                         [](const TextMarks::Mark& m, std::uint64_t at) {
                                           return static_cast<std::uint64_t>(m.Offset) < at;
                                         }) -
                        marks_.begin());
  std::string carry;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    std::string_view piece = pieces[k];
    bool last = true;
    for (std::size_t j = k + 1; j < pieces.size(); ++j) last = last && pieces[j].empty();
    if (!carry.empty() && !piece.empty()) {
      // A character or a CR LF across two pieces goes through a stitched copy.
      carry += piece[0];
      const std::size_t done = Run(carry, base, last && piece.size() == 1);
      base += done;
      piece.remove_prefix(done - (carry.size() - 1));
      carry.clear();
    }
    if (piece.empty()) continue;
    const std::size_t done = Run(piece, base, last);
    carry.assign(piece.substr(done));
    base += done;
  }
  if (!carry.empty()) Run(carry, base, true);
}

// A stretch of the text, [Begin, End), as slices of the pieces.
struct Stretch {
  std::uint64_t Begin = 0;
  std::vector<std::string_view> Pieces;
};

// Cuts the text into up to `count` stretches of about equal size, each ending after an LF
// (a break is never inside a Shift-JIS character, so a stretch starts at a character).
std::vector<Stretch> Stretches(std::span<const std::string_view> pieces, std::size_t count) {
  std::uint64_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  std::vector<std::uint64_t> cuts{0};
  for (std::size_t k = 1; k < count; ++k) {
    std::uint64_t wanted = std::max(cuts.back(), total * k / count), start = 0;
    std::optional<std::uint64_t> cut;
    for (std::string_view piece : pieces) {
      if (start + piece.size() > wanted) {
        const std::size_t from = static_cast<std::size_t>(std::max(wanted, start) - start);
        const std::size_t lf = piece.find('\n', from);
        if (lf != std::string_view::npos) {
          cut = start + lf + 1;
          break;
        }
      }
      start += piece.size();
    }
    if (!cut || *cut >= total) break;
    cuts.push_back(*cut);
  }
  cuts.push_back(total);
  std::vector<Stretch> stretches;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    Stretch stretch{cuts[k], {}};
    std::uint64_t start = 0;
    for (std::string_view piece : pieces) {
      const std::uint64_t from = std::max(cuts[k], start),
                          to = std::min(cuts[k + 1], start + piece.size());
      if (from < to)
        stretch.Pieces.push_back(piece.substr(static_cast<std::size_t>(from - start),
                                              static_cast<std::size_t>(to - from)));
      start += piece.size();
    }
    stretches.push_back(std::move(stretch));
  }
  return stretches;
}

// One stretch written by one thread.
struct WrittenStretch {
  FileBytes Bytes;
  std::optional<WriteFault> Fault;
  std::exception_ptr Failure;
};

void WriteStretch(const Stretch& stretch, const FileFormat& format, const TextMarks& marks,
                  WrittenStretch& written) {
  try {
    std::size_t size = 0;
    for (std::string_view piece : stretch.Pieces) size += piece.size();
    const std::size_t room = (format.Encoding == TextEncoding::ShiftJis ? size : 3 * size) + 8;
    Writer writer(format, marks, written.Bytes.Room(room));
    writer.Text(stretch.Pieces, stretch.Begin);
    written.Bytes.Commit(writer.Written());
  } catch (const WriteFault& fault) {
    written.Fault = fault;
  } catch (...) {
    written.Failure = std::current_exception();
  }
}

// The text written in stretches on several threads (large texts only), in order.
std::vector<WrittenStretch> WriteInStretches(std::span<const std::string_view> pieces,
                                             const FileFormat& format, const TextMarks& marks) {
  std::uint64_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  const std::size_t threads =
      std::min<std::size_t>(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
  const std::vector<Stretch> stretches =
      Stretches(pieces, std::min<std::size_t>(threads, total / kStretchSize + 1));
  std::vector<WrittenStretch> written(stretches.size());
  std::vector<std::thread> workers;
  for (std::size_t k = 1; k < stretches.size(); ++k) {
    workers.emplace_back(WriteStretch, std::cref(stretches[k]), std::cref(format), std::cref(marks),
                         std::ref(written[k]));
  }
  if (!stretches.empty()) WriteStretch(stretches[0], format, marks, written[0]);
  for (std::thread& worker : workers) worker.join();
  for (WrittenStretch& w : written) {
    if (w.Failure) std::rethrow_exception(w.Failure);
    if (w.Fault) throw *w.Fault;
  }
  return written;
}

std::string Joined(std::span<const std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace

std::vector<std::string_view> EncodedFile::Pieces() const {
  std::vector<std::string_view> pieces;
  for (const FileBytes& part : parts_) {
    if (part.Size() > 0) pieces.push_back(part.View());
  }
  return pieces;
}

std::string EncodedFile::Bytes() const {
  std::string bytes;
  for (const FileBytes& part : parts_) bytes += part.View();
  return bytes;
}

std::size_t EncodedFile::Size() const {
  std::size_t size = 0;
  for (const FileBytes& part : parts_) size += part.Size();
  return size;
}

bool WritesTextAsHeld(const FileFormat& format, const TextMarks& marks) {
  return format.Encoding == TextEncoding::ShiftJis && format.Break == LineBreak::CrLf &&
         !marks.HasBreaks();
}

EncodedFile EncodeText(std::span<const std::string_view> pieces, const FileFormat& format,
                       const TextMarks& marks) {
  const std::string encodingName = EncodingName(format);
  const std::string_view bom = format.Bom ? ByteOrderMark(format.Encoding) : "";
  std::vector<WrittenStretch> written;
  try {
    written = WriteInStretches(pieces, format, marks);
  } catch (const WriteFault& fault) {
    const std::string joined = Joined(pieces);
    throw EncodingRefusal(NotCharacterMessage(encodingName, PlaceInSjis(joined, fault.Offset)));
  }
  EncodedFile file;
  // Every Unicode encoding is written as UTF-8 first; iconv makes the others from it.
  if (format.Encoding == TextEncoding::ShiftJis || format.Encoding == TextEncoding::Utf8) {
    file.Add(FileBytes(bom));
    for (WrittenStretch& w : written) file.Add(std::move(w.Bytes));
    // A Shift-JIS file's last line ends in a break, as it always has.
    const bool empty =
        std::all_of(pieces.begin(), pieces.end(), [](std::string_view p) { return p.empty(); });
    if (format.Encoding == TextEncoding::ShiftJis && !empty && !EndsInBreak(pieces)) {
      file.Add(FileBytes(LineBreakBytes(format.Break)));
    }
    return file;
  }
  std::string utf8;
  for (const WrittenStretch& w : written) utf8 += w.Bytes.View();
  const IconvResult converted = ConvertWithIconv("UTF-8", IconvName(format.Encoding), utf8);
  if (!converted.Ok()) {
    std::size_t failedAt = converted.FailedAt;
    throw EncodingRefusal(CannotWriteMessage(encodingName, PlaceInUtf8(utf8, converted.FailedAt),
                                             NextUtf8(utf8, failedAt)));
  }
  file.Add(FileBytes(bom));
  file.Add(FileBytes(converted.Text));
  return file;
}

EncodedFile EncodeText(std::string_view text, const FileFormat& format, const TextMarks& marks) {
  const std::string_view pieces[] = {text};
  return EncodeText(pieces, format, marks);
}

}  // namespace orv
