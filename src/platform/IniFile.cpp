/*
 * Holds an INI file as a list of sections, each a list of lines, parsed once from the file or a
 * text; reads search this model, and each change edits it and then calls Flush, which rewrites the
 * whole file from Text(). Flush writes nothing for an in-memory object, and inside
 * BeginUpdate/EndUpdate it only marks the model dirty for the outermost EndUpdate. Section 0 holds
 * the lines before the first header and is never found by name. Lines that are not key=value keep
 * their raw text, so comments and unknown lines are written back as read. StrToIntDef and Trim are
 * the number and blank helpers the settings code uses.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <utility>

#include "foundation/charClass.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "platform/FileOps.h"
#include "platform/Ui.h"

namespace orv {

namespace {

// Only space and tab, unlike Trim, which removes all bytes up to 0x20.
bool IsIniBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimIniBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsIniBlank(text[begin])) ++begin;
  while (end > begin && IsIniBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

// The unsigned cast keeps Shift-JIS bytes of 0x80 and above from counting as blanks.
std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

int StrToIntDef(std::string_view text, int defaultValue) {
  std::size_t i = 0;
  bool negative = false;
  // The sign comes before any "$" or "0x": "-$10" gives -16.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix alone ("-", "$", "0x"), or an empty text, gives the default.
  if (i >= text.size()) return defaultValue;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      // Blanks are not skipped either: " 5" gives the default.
      return defaultValue;
    }
    value = value * base + digit;
    // Hexadecimal numbers may spell a negative 32-bit value ("$FFFFFFFF" is -1).
    if (value > (base == 16 ? std::int64_t{UINT32_MAX} : std::int64_t{INT_MAX} + 1)) {
      return defaultValue;
    }
  }
  // Hexadecimal above INT_MAX wraps as 32 bits: "$80000000" gives -2147483648, and "-$FFFFFFFF"
  // gives -(-1), which is 1.
  if (base == 16 && value > INT_MAX) value -= std::int64_t{UINT32_MAX} + 1;
  if (negative) value = -value;
  // Here "2147483648" without a minus is rejected.
  if (value < INT_MIN || value > INT_MAX) return defaultValue;
  return static_cast<int>(value);
}

TIniFileEx::TIniFileEx(std::string path) : path_(std::move(path)) {
  std::string text;
  try {
    // A missing file and a read error both leave an empty model.
    if (FileExists(path_)) text = ReadFileBytes(path_);
  } catch (const Error&) {
    text.clear();
  }
  Parse(text);
}

TIniFileEx TIniFileEx::FromText(std::string_view text) {
  TIniFileEx ini;
  // inMemory_ turns Flush into a no-op, so FromText never touches a file.
  ini.inMemory_ = true;
  ini.Parse(text);
  return ini;
}

void TIniFileEx::Parse(std::string_view text) {
  sections_.clear();
  // Section 0 has an empty name and header, so it is never looked up and Text writes no header for
  // it.
  sections_.push_back(Section{});
  for (std::string_view line : SplitLines(text)) {
    const std::string trimmed = TrimIniBlanks(line);
    // A header needs '[' first and a ']'; the name is what lies between, trimmed, so "[ web ] x"
    // is "web", and the text after ']' lives only in rawHeader.
    if (!trimmed.empty() && trimmed.front() == '[') {
      const std::size_t close = trimmed.find(']');
      if (close != std::string::npos) {
        sections_.push_back(Section{
            TrimIniBlanks(std::string_view(trimmed).substr(1, close - 1)), std::string(line), {}});
        continue;
      }
    }
    Line entry;
    const std::size_t eq = trimmed.find('=');
    // A key needs '=' after at least one character and no leading ';', so "=x" and ";a=b" stay
    // raw; the value is all after the first '=', so it may hold '=' itself.
    if (eq != std::string::npos && eq > 0 && trimmed.front() != ';') {
      entry.key = TrimIniBlanks(std::string_view(trimmed).substr(0, eq));
      entry.value = TrimIniBlanks(std::string_view(trimmed).substr(eq + 1));
    }
    // Key lines keep no raw text: they are written back as key=value, which drops the blanks
    // around '='.
    if (entry.key.empty()) entry.raw = std::string(line);
    sections_.back().lines.push_back(std::move(entry));
  }
}

const TIniFileEx::Section* TIniFileEx::FindSection(std::string_view name) const {
  // Starting at 1 skips the unnamed part; of two sections with the same name the first wins.
  for (std::size_t i = 1; i < sections_.size(); ++i) {
    if (SameTextAscii(sections_[i].name, name)) return &sections_[i];
  }
  return nullptr;
}

TIniFileEx::Section* TIniFileEx::FindSection(std::string_view name) {
  // The const search is shared; casting back is sound because this object is not const.
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const TIniFileEx::Line* TIniFileEx::FindKey(const Section& section, std::string_view key) const {
  for (const Line& line : section.lines) {
    // The first of two equal keys wins, for reading and for WriteString alike.
    if (!line.key.empty() && SameTextAscii(line.key, key)) return &line;
  }
  return nullptr;
}

std::string TIniFileEx::ReadString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
  const Section* s = FindSection(section);
  const Line* line = s ? FindKey(*s, key) : nullptr;
  return line ? line->value : std::string(defaultValue);
}

int TIniFileEx::ReadInteger(std::string_view section, std::string_view key,
                            int defaultValue) const {
  const Section* s = FindSection(section);
  const Line* line = s ? FindKey(*s, key) : nullptr;
  // A key that is present but not a number also reads as the default.
  return line ? StrToIntDef(line->value, defaultValue) : defaultValue;
}

bool TIniFileEx::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // Any non-zero number is true: "2" reads true, "yes" reads as the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

namespace {

bool HasLineBreak(std::string_view text) {
  // The explicit length 3 puts the NUL byte into the set.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

void TIniFileEx::WriteString(std::string_view section, std::string_view key,
                             std::string_view value) {
  // A line break would start a line of its own: a name's "\n[web]" would become a section
  // of the file. Such a value is refused, and the file keeps what it had.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || key.empty() ||
      key.find('=') != std::string_view::npos) {
    throw Error(Sjis("設定「[") + std::string(section) + "] " + std::string(key) +
                Sjis("」の値に改行があるので、書き込めません。"));
  }
  // The check above comes first, so a refused write changes nothing.
  Section* s = FindSection(section);
  if (!s) {
    // The section pointer is taken after push_back, which may move the vector.
    sections_.push_back(Section{std::string(section), "[" + std::string(section) + "]", {}});
    s = &sections_.back();
  }
  Line* line = const_cast<Line*>(FindKey(*s, key));
  if (line) {
    line->value = std::string(value);
  } else {
    // A new key goes after the section's last key, before any trailing blank lines.
    auto pos = s->lines.end();
    // Walks back over blank raw lines only; a comment stops it. Lines "a=1", "", "" put the new
    // key at index 1.
    while (pos != s->lines.begin() && std::prev(pos)->key.empty() &&
           TrimIniBlanks(std::prev(pos)->raw).empty()) {
      --pos;
    }
    s->lines.insert(pos, Line{std::string(key), std::string(value), {}});
  }
  // Flush may throw; the change then stays in memory.
  Flush();
}

void TIniFileEx::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFileEx::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool TIniFileEx::SectionExists(std::string_view section) const {
  const Section* s = FindSection(section);
  if (!s) return false;
  for (const Line& line : s->lines) {
    // A section with only its header or comments counts as absent.
    if (!line.key.empty()) return true;
  }
  return false;
}

bool TIniFileEx::ValueExists(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  return s && FindKey(*s, key);
}

std::vector<std::string> TIniFileEx::ReadSections() const {
  std::vector<std::string> names;
  // Duplicate section names appear once each.
  for (std::size_t i = 1; i < sections_.size(); ++i) names.push_back(sections_[i].name);
  return names;
}

std::vector<std::string> TIniFileEx::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section)) {
    for (const Line& line : s->lines) {
      if (!line.key.empty()) keys.push_back(line.key);
    }
  }
  return keys;
}

void TIniFileEx::EraseSection(std::string_view section) {
  bool erased = false;
  // Every section of that name goes, so a second one cannot surface in later reads.
  for (std::size_t i = 1; i < sections_.size();) {
    if (SameTextAscii(sections_[i].name, section)) {
      sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
      erased = true;
    } else {
      ++i;
    }
  }
  // The file is written only when something changed; DeleteKey does the same.
  if (erased) Flush();
}

void TIniFileEx::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (!s) return;
  const auto before = s->lines.size();
  // All equal keys are removed, not only the first.
  std::erase_if(s->lines, [&](const Line& line) {
    return !line.key.empty() && SameTextAscii(line.key, key);
  });
  if (s->lines.size() != before) Flush();
}

std::string TIniFileEx::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    // Lines are always written with CR LF, however the file was read.
    if (!section.rawHeader.empty()) text += section.rawHeader + "\r\n";
    for (const Line& line : section.lines) {
      text += line.key.empty() ? line.raw : line.key + "=" + line.value;
      text += "\r\n";
    }
  }
  return text;
}

void TIniFileEx::Flush() const {
  if (inMemory_) return;
  // Inside an update the write is only recorded for EndUpdate.
  if (updating_ > 0) {
    dirty_ = true;
    return;
  }
  SaveOwnFile(path_, Text());
  dirty_ = false;
}

void TIniFileEx::EndUpdate() {
  // Only the outermost EndUpdate writes, and only after a change; an EndUpdate without BeginUpdate
  // does nothing.
  if (updating_ > 0 && --updating_ == 0 && dirty_) Flush();
}

void TIniFileEx::LoadFormPos(TFormPlacement& form) const {
  // Brought into what the window system can place, so that sums of them never overflow.
  constexpr int kMaxPixels = 32767;
  // The current field is the default, so a missing key leaves it as it is.
  form.top = std::clamp(ReadInteger(form.name, "top", form.top), -kMaxPixels, kMaxPixels);
  form.left = std::clamp(ReadInteger(form.name, "left", form.left), -kMaxPixels, kMaxPixels);
  form.height = std::clamp(ReadInteger(form.name, "height", form.height), 0, kMaxPixels);
  form.width = std::clamp(ReadInteger(form.name, "width", form.width), 0, kMaxPixels);
  // INT_MAX stands for a missing key, leaving form.state unchanged; any other value is clamped, so
  // 5 becomes 2.
  const int state = ReadInteger(form.name, "state", INT_MAX);
  if (state != INT_MAX) form.state = std::clamp(state, 0, 2);
}

void TIniFileEx::SaveFormPos(TFormPlacement& form, Ui* ui) {
  WriteInteger(form.name, "state", form.state);
  // state is zeroed while pending messages run, so the bounds written next are those of the normal
  // window; the saved state is put back at the end.
  const int previous = form.state;
  form.state = 0;
  if (ui) ui->ProcessMessages();
  WriteInteger(form.name, "top", form.top);
  WriteInteger(form.name, "left", form.left);
  WriteInteger(form.name, "height", form.height);
  WriteInteger(form.name, "width", form.width);
  form.state = previous;
}

}  // namespace orv
