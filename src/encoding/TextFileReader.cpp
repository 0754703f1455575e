/*
 * Turns a file's bytes, or bytes in memory, into the editor's Shift-JIS through a TextSink, in the
 * encoding the caller chose or the one EncodingDetector finds. Shift-JIS is streamed through
 * LoadShiftJis, which only follows breaks and stops at byte 26. Other encodings are read whole,
 * stripped of their mark by DecodeAs, round-trip checked by Decode and converted by LoadUnicode.
 * Any fault becomes an EncodingRefusal through MessageFor. On a file, detection reads only as far
 * as it must and may keep those bytes for the load.
 */
#include "encoding/TextFileReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>

#include "encoding/BreakScanner.h"
#include "encoding/EncodingDetector.h"
#include "encoding/FileBytes.h"
#include "encoding/Iconv.h"
#include "encoding/TextPlace.h"
#include "encoding/Twins.h"
#include "encoding/Utf8ToSjisInParts.h"
#include "foundation/files.h"

namespace orv {

namespace {

// Detection reads a first part of 64 KiB, then parts of 4 MiB. ReadRest also reads in 4 MiB parts.
constexpr std::size_t kFirstPart = 64 * 1024;
constexpr std::size_t kPart = std::size_t{4} << 20;
// What detection read is kept for the load up to this much; past it the file is read anew.
constexpr std::size_t kKeep = std::size_t{4} << 20;
constexpr char kEndOfText = 26;

// Shift-JIS as it is: only the line breaks are followed, up to the byte 26.
ReadOutcome LoadShiftJis(std::size_t sizeHint, const TextSource& raw, const TextSink& sink) {
  ReadOutcome outcome;
  BreakScanner scanner(outcome.Marks);
  bool ended = false;
  sink(sizeHint, [&](char* out, std::size_t size) -> std::size_t {
    if (ended) return 0;
    std::size_t got = raw(out, size);
    // Everything from the first byte 26 on is dropped. Once ended is set, every later call returns
    // 0, so the sink sees the end.
    if (const void* end = std::memchr(out, kEndOfText, got)) {
      got = static_cast<std::size_t>(static_cast<const char*>(end) - out);
      ended = true;
    }
    scanner.Scan({out, got});
    return got;
  });
  scanner.Finish();
  // A text with no break at all gets CR LF.
  outcome.Format = {TextEncoding::ShiftJis, false, scanner.Style().value_or(LineBreak::CrLf)};
  return outcome;
}

TextSource MemorySource(std::string_view bytes) {
  return [bytes, taken = std::size_t{0}](char* out, std::size_t size) mutable {
    // Hands out the view in order. Once taken reaches its size, n is 0, which marks the end.
    const std::size_t n = std::min(size, bytes.size() - taken);
    std::memcpy(out, bytes.data() + taken, n);
    taken += n;
    return n;
  };
}

// A refusal before it becomes a message: the fault, with its offset in `text`.
struct Refused {
  DecodeFault Fault;
  std::string Text;  // UTF-8 (or, for Malformed and Rewritten, the file's bytes)
};
using Decoded = std::variant<ReadOutcome, Refused>;

// UTF-8 text (the file's own, or iconv's reading of it) into the sink.
Decoded LoadUnicode(std::string_view utf8, TextEncoding encoding, bool bom, const TextSink& sink) {
  ReadOutcome outcome;
  try {
    BreakScanner scanner(outcome.Marks);
    // A DecodeFault thrown while the sink reads is caught below. By the TextSink contract, the
    // editor then keeps its old text.
    Utf8ToSjisInParts reader(utf8, TwinChoiceFor(encoding));
    sink(utf8.size(), [&](char* out, std::size_t size) {
      const std::size_t got = reader.Read(out, size);
      scanner.Scan({out, got}, reader.Twins());
      return got;
    });
    scanner.Finish();
    outcome.Format = {encoding, bom, scanner.Style().value_or(DefaultLineBreak(encoding, bom))};
  } catch (const DecodeFault& fault) {
    // The text is copied because the message must find the fault's line and column in it.
    return Refused{fault, std::string(utf8)};
  }
  return outcome;
}

std::size_t FirstDifference(std::string_view a, std::string_view b) {
  // For example, "abc" against "abx" gives 2. When one string is a prefix of the other, the result
  // is the length of the shorter one.
  const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(at - a.begin());
}

// `body` is the file without its byte-order mark.
Decoded Decode(std::string_view body, TextEncoding encoding, bool bom, const TextSink& sink) {
  if (encoding == TextEncoding::Utf8) return LoadUnicode(body, encoding, bom, sink);
  // The text is accepted only if converting it to UTF-8 and back gives exactly the file's bytes,
  // so that saving cannot change the file. A failed forward conversion is Malformed. A return trip
  // that differs is Rewritten, at the first differing byte.
  const IconvResult utf8 = ConvertWithIconv(IconvName(encoding), "UTF-8", body);
  if (!utf8.Ok()) return Refused{{DecodeFault::Malformed, utf8.FailedAt}, std::string(body)};
  const IconvResult back = ConvertWithIconv("UTF-8", IconvName(encoding), utf8.Text);
  if (back.Text != body) {
    return Refused{{DecodeFault::Rewritten, FirstDifference(body, back.Text)}, std::string(body)};
  }
  return LoadUnicode(utf8.Text, encoding, bom, sink);
}

std::string MessageFor(const Refused& refused, std::string_view name, TextEncoding encoding,
                       bool bom) {
  const std::string encodingName = EncodingName(encoding, bom);
  const DecodeFault& fault = refused.Fault;
  // Offsets of Malformed and Rewritten point into the file's bytes, which for an encoding other
  // than UTF-8 are located through iconv. Every other offset points into UTF-8.
  const bool fileBytes = fault.Why == DecodeFault::Malformed || fault.Why == DecodeFault::Rewritten;
  const TextPlace at = fileBytes && encoding != TextEncoding::Utf8
                           ? PlaceInEncoded(refused.Text, fault.Offset, IconvName(encoding))
                           : PlaceInUtf8(refused.Text, fault.Offset);
  switch (fault.Why) {
    case DecodeFault::NotInCp932:
      return NotInShiftJisMessage(name, encodingName, at, fault.CodePoint);
    case DecodeFault::EndOfText:
      return ControlZMessage(name, encodingName, at);
    case DecodeFault::Rewritten:
      return RewrittenMessage(name, encodingName, at);
    case DecodeFault::Malformed:
      // A UTF-8 sequence cut off by the end of the data gets its own message, with no place.
      if (encoding == TextEncoding::Utf8 && CutUtf8AtEnd(refused.Text, fault.Offset)) {
        return CutAtEndMessage(name, encodingName);
      }
      return MalformedMessage(name, encodingName, at);
  }
  return {};
}

struct Reading {
  std::string_view name;
  const TextSink& sink;
};

// Reads `bytes` as `encoding`, its mark (when it has one) taken off first.
Decoded DecodeAs(std::string_view bytes, TextEncoding encoding, const TextSink& sink, bool& bom) {
  const std::string_view mark = ByteOrderMark(encoding);
  // bom records whether the mark was present, so the format can write it back. Encodings with an
  // empty mark are never taken to have one.
  bom = !mark.empty() && bytes.starts_with(mark);
  if (bom) bytes.remove_prefix(mark.size());
  return Decode(bytes, encoding, bom, sink);
}

ReadOutcome Finish(Decoded decoded, const Reading& reading, TextEncoding encoding, bool bom) {
  if (auto* refused = std::get_if<Refused>(&decoded)) {
    throw EncodingRefusal(MessageFor(*refused, reading.name, encoding, bom));
  }
  return std::move(std::get<ReadOutcome>(decoded));
}

// The whole file in memory, in the encoding the detector found (`provisional`: it saw only
// the start of the file).
ReadOutcome LoadDetected(std::string_view bytes, DetectedEncoding detected, bool provisional,
                         const Reading& reading) {
  if (detected.Encoding == TextEncoding::ShiftJis) {
    return LoadShiftJis(bytes.size(), MemorySource(bytes), reading.sink);
  }
  bool bom = false;
  Decoded decoded = DecodeAs(bytes, detected.Encoding, reading.sink, bom);
  if (auto* refused = std::get_if<Refused>(&decoded)) {
    // The UTF-8 guess was made from the start of the file alone. A Malformed fault later on hands
    // the whole file to the detector. A verdict other than UTF-8 is tried with provisional false,
    // so re-detection happens at most once.
    if (provisional && refused->Fault.Why == DecodeFault::Malformed) {
      const DetectedEncoding whole = DetectEncoding(bytes);
      if (whole.Encoding != TextEncoding::Utf8) return LoadDetected(bytes, whole, false, reading);
    }
    // Bytes that also read as Shift-JIS are loaded as Shift-JIS instead of being refused. The sink
    // is then called a second time.
    if (detected.AlsoShiftJis) {
      return LoadShiftJis(bytes.size(), MemorySource(bytes), reading.sink);
    }
  }
  return Finish(std::move(decoded), reading, detected.Encoding, bom);
}

ReadOutcome LoadChosen(std::string_view bytes, TextEncoding chosen, const Reading& reading) {
  if (chosen == TextEncoding::ShiftJis) {
    return LoadShiftJis(bytes.size(), MemorySource(bytes), reading.sink);
  }
  bool bom = false;
  Decoded decoded = DecodeAs(bytes, chosen, reading.sink, bom);
  return Finish(std::move(decoded), reading, chosen, bom);
}

// Appends up to `size` bytes of the file; how many came.
std::size_t ReadPart(FileReader& file, FileBytes& bytes, std::size_t size) {
  const std::size_t got = file.Read(bytes.Room(size), size);
  bytes.Commit(got);
  return got;
}

// The rest of an open file appended to `bytes`.
void ReadRest(FileReader& file, FileBytes& bytes) {
  // First asks for all of the known remaining size in one read. It then reads kPart parts until a
  // read gives nothing, so bytes past the known size are still read.
  if (file.Size() > bytes.Size()) ReadPart(file, bytes, file.Size() - bytes.Size());
  while (ReadPart(file, bytes, kPart) > 0) {
  }
}

}  // namespace

ReadOutcome ReadTextBytes(std::string_view bytes, std::string_view name,
                          std::optional<TextEncoding> chosen, const TextSink& sink) {
  const Reading reading{name, sink};
  if (chosen) return LoadChosen(bytes, *chosen, reading);
  return LoadDetected(bytes, DetectEncoding(bytes), false, reading);
}

ReadOutcome ReadTextFile(std::string_view path, std::optional<TextEncoding> chosen,
                         const TextSink& sink) {
  const Reading reading{path, sink};
  FileReader file(path);
  FileBytes head;
  if (chosen) {
    if (*chosen == TextEncoding::ShiftJis) {
      // A chosen Shift-JIS file is streamed from disk without being held whole.
      return LoadShiftJis(
          file.Size(), [&](char* out, std::size_t size) { return file.Read(out, size); }, sink);
    }
    ReadRest(file, head);
    return LoadChosen(head.View(), *chosen, reading);
  }
  // Detection reads no further than it must; a Shift-JIS file is then read on from there
  // straight into the editor, anything else is read whole and converted.
  EncodingDetector detector;
  bool ended = false;
  bool kept = true;
  std::string scratch;
  std::size_t part = kFirstPart;
  // The loop ends as soon as the detector settles, reports likely UTF-8, or the file runs out.
  while (!detector.Settled() && !detector.LikelyUtf8()) {
    // Once head reaches kKeep, kept stays false for good. Further parts go into the reused scratch
    // string, so memory stays bounded.
    kept = kept && head.Size() < kKeep;
    std::string_view got;
    if (kept) {
      const std::size_t old = head.Size();
      ReadPart(file, head, part);
      got = head.View().substr(old);
    } else {
      scratch.resize(part);
      scratch.resize(file.Read(scratch.data(), part));
      got = scratch;
    }
    if (got.empty()) {
      ended = true;
      break;
    }
    detector.Feed(got);
    part = kPart;
  }
  // The reading is provisional when the loop stopped on LikelyUtf8 before the end of the file.
  // UTF-8 is then assumed, and LoadDetected may detect again.
  const bool provisional = !ended && !detector.Settled();
  const DetectedEncoding detected =
      provisional ? DetectedEncoding{TextEncoding::Utf8} : detector.Verdict();
  if (detected.Encoding == TextEncoding::ShiftJis) {
    // The start of the file was not kept, so the file is read again from byte 0 as chosen
    // Shift-JIS.
    if (!kept) return ReadTextFile(path, TextEncoding::ShiftJis, sink);
    const std::string_view start = head.View();
    std::size_t taken = 0;
    // The kept head is served first. Reading then continues from the file where detection stopped,
    // with no byte read twice.
    return LoadShiftJis(
        file.Size(),
        [&](char* out, std::size_t size) {
          if (taken == start.size()) return file.Read(out, size);
          const std::size_t n = std::min(size, start.size() - taken);
          std::memcpy(out, start.data() + taken, n);
          taken += n;
          return n;
        },
        sink);
  }
  if (!kept) {
    // Bytes were dropped while detecting, so a new reader reads the whole file from the start.
    FileReader again(path);
    head = FileBytes();
    ReadRest(again, head);
  } else {
    ReadRest(file, head);
  }
  return LoadDetected(head.View(), detected, provisional, reading);
}

}  // namespace orv
