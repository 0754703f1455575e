#pragma once

// What a journal says about itself: the document it belongs to and how that document was on
// disk when the journal began, who writes it, and the language mode of the text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ProcessIdentity.h"

namespace orv {

// A document file as the system describes it, cheap to take.
struct DocumentStamp {
  bool Exists = false;
  std::uint64_t Size = 0;
  std::int64_t ModifiedNs = 0;  // modification time, nanoseconds after the epoch
  friend bool operator==(const DocumentStamp&, const DocumentStamp&) = default;
};

// The stamp and a hash of the bytes. `Hashed` is false when the file could not be read whole
// or changed while it was read.
struct DocumentIdentity {
  DocumentStamp Stamp;
  bool Hashed = false;
  std::uint64_t HashHigh = 0;
  std::uint64_t HashLow = 0;
};

// `path` is Shift-JIS, as the editor holds it. An untitled text (empty path) does not exist.
DocumentStamp StampOf(std::string_view path);
DocumentIdentity IdentifyDocument(std::string_view path);

struct JournalHeader {
  std::string DocumentPath;  // Shift-JIS; empty for an untitled text
  DocumentIdentity Document;
  // The text the edits start from is the document as the editor loaded it, so while the
  // document is unchanged it can stand in for a snapshot that was cut short.
  bool BaseIsDocument = false;
  ProcessIdentity Writer;
  std::string LanguageMode;
  std::int64_t BeganAt = 0;  // seconds after the epoch
  // How the document's file is written (its encoding, line breaks), as the editor records
  // it; empty in journals of writers before it was kept, whose texts are Shift-JIS.
  std::string DocumentFormat;
};

std::string EncodeHeader(const JournalHeader& header);
// Nothing when a field the journal needs is missing or malformed. Fields it does not know are
// passed over, so a later writer may add some.
std::optional<JournalHeader> DecodeHeader(std::string_view payload);

}  // namespace orv
