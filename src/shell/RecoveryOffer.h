#pragma once

// Asking the user about journals nobody writes any more (the program ended without saving):
// for each, "recover", "show the difference" or "discard". A journal that cannot be read or
// replayed is refused with a message and put aside with the discarded ones.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "recovery/RecoveryFolder.h"

namespace orv {

class Ui;

struct TRecoveredDocument {
  std::string JournalName;
  std::string DocumentPath;  // Shift-JIS; empty for an untitled text
  std::string LanguageMode;
  std::string Text;
  std::vector<std::string> Notices;  // to tell the user with the text (Shift-JIS)
  std::string DocumentFormat;        // JournalHeader::DocumentFormat
};

// A document's text as the editor would load it; nothing when it cannot be read.
using TDocumentReader = std::function<std::optional<std::string>(const std::string& path)>;

// Offers the journals in turn until one is recovered (which is then returned; its journal is
// left in place for the caller to discard once the text is safe again). A discarded one goes
// to discarded/. Nothing when none was recovered.
std::optional<TRecoveredDocument> OfferRecovery(RecoveryFolder& folder, Ui& ui,
                                                const std::vector<JournalListing>& journals,
                                                const TDocumentReader& readDocument);

// What "show the difference" shows: the lines that differ between the saved document and the
// recovered text, a few of each side.
std::string DescribeDifference(std::string_view saved, std::string_view recovered);

}  // namespace orv
