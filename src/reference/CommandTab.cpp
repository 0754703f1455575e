/*
 * Loads command.txt and prop.txt and answers word lookups for the reference tools.
 * BuildCommandTree turns the table's '+' and '-' rows into the tree and its '|' rows into command
 * records, and prop.txt rows become property records. Picking a tree node re-scans the table to
 * fill the list. Picking a list item writes the word's information line to the status bar, and
 * double click, argument completion and help read that line back as a TWordInfo.
 */
#include "reference/CommandTab.h"

#include "editor/EditorEx.h"
#include "forms/CommandTable.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "reference/Insertion.h"
#include "reference/Texts.h"
#include "reference/WordInfo.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = reference_texts;

namespace {

// Pictures of the tool tabs' image list.
enum : int { kGroupImage = 0, kOpenGroupImage = 1, kSubgroupImage = 2, kOpenSubgroupImage = 3 };
enum : int { kCommandImage = 4, kOtherWordImage = 5 };

constexpr TCue kListCue = TCue::N;
constexpr TCue kInsertCue = TCue::To;

// Record of a '|' row: the name is column 0 without its mark, the number is column 3 (0 when it is
// not an integer), the description is column 5 wrapped in the description texts plus column 2, and
// column 1 has its full-width spaces made ASCII.
std::unique_ptr<THashNode> EntryNode(const TCsvCells& row) {
  const std::string& word = row.GetCell(0);
  return std::make_unique<THashNode>(
      Trim(std::string_view(word).substr(1)), false, nullptr, 0, StrToIntDef(row.GetCell(3), 0),
      texts::kDescriptionOpen + Trim(row.GetCell(5)) + texts::kDescriptionClose + row.GetCell(2),
      Trim(row.GetCell(4)), Trim(ReplaceText(row.GetCell(1), Sjis("　"), " ", true)));
}

}  // namespace

std::string WithoutTopicParticle(std::string_view word) {
  const std::string& particle = texts::kTopicParticle;
  if (word.size() >= particle.size() && word.ends_with(particle)) {
    // Only when "は" is a whole character of its own, not the tail of another one.
    std::size_t i = 0;
    while (i + particle.size() < word.size()) i += CharLengthAt(word, i);
    // The walk above steps one character at a time. Landing exactly on the particle's start means
    // the particle is a character of its own; overshooting means its first byte belongs to the
    // character before, and the word is kept. "は" alone lands at 0 and becomes empty.
    if (i + particle.size() == word.size()) return std::string(word.substr(0, i));
  }
  return std::string(word);
}

// Only the tree is cleared; names keeps its records. Null rows, empty words, words with nothing
// after the mark and unknown marks are skipped.
void BuildCommandTree(const TCsvDb& table, TTreeNodes& tree, THash& names) {
  tree.Clear();
  int group = -1;
  for (int r = 0; r < table.Count(); ++r) {
    const TCsvCells* row = table.GetRow(r);
    if (!row) continue;
    const std::string& word = row->GetCell(0);
    if (word.empty()) continue;
    const std::string caption = Trim(std::string_view(word).substr(1));
    if (caption.empty()) continue;
    switch (word[0]) {
      case '+':
        group = tree.Add(-1, caption, kGroupImage, kOpenGroupImage);
        break;
      case '-':
        // A subgroup that comes before any group first gets a root group of its own caption.
        if (group < 0) group = tree.Add(-1, caption, kGroupImage, kOpenGroupImage);
        tree.Add(group, caption, kSubgroupImage, kOpenSubgroupImage);
        break;
      case '|':
        names.Add(EntryNode(*row));
        break;
      default:
        break;
    }
  }
}

void LoadPropertyList(std::string_view path, THash& names) {
  TCsvDb list;
  list.LoadFromTabFile(path);
  for (int r = 0; r < list.Count(); ++r) {
    std::string name = Trim(list.Cells(1, r));
    if (name.empty()) continue;
    names.Add(std::make_unique<THashNode>(
        std::move(name), false, nullptr, 4, StrToIntDef(list.Cells(0, r), 0),
        texts::kPropertyPrefix + Trim(list.Cells(2, r)), Trim(list.Cells(3, r)), std::string()));
  }
}

TCommandTab::TCommandTab(const THost& host) : popCommand(&host.window.Commands()), host_(host) {
  popCommand.SetRoots({PopupItem("popInsCommand", "エディタに命令挿入"),
                       PopupItem("mnuInsSample", "エディタにサンプルを挿入"),
                       PopupItem("popDescript", "タブで使い方を見る"),
                       PopupItem("popDescript2", "ブラウザで使い方を見る")});
}

// ------------------------------------------------------------------------ the tables

void TCommandTab::LoadCommandTables() {
  // loaded_ is set before reading, so a missing or unreadable file still counts as loaded and
  // lookups answer from empty tables.
  table_.Clear();
  commandNames_.Clear();
  propertyNames_.Clear();
  treeCmd.Clear();
  viewCmd.Clear();
  loaded_ = true;
  try {
    // The tools folder wins. With neither file the table stays empty without a message, since only
    // a thrown Error is reported.
    const std::string inTools = host_.settings.Options().toolsDir + "command.txt";
    const std::string inApp = host_.settings.AppPath() + "command.txt";
    if (FileExists(inTools)) {
      table_.LoadFromFile(inTools);
    } else if (FileExists(inApp)) {
      table_.LoadFromFile(inApp);
    }
    BuildCommandTree(table_, treeCmd, commandNames_);
  } catch (const Error&) {
    host_.feedback.Services().ShowMessage(texts::kNoCommandFile1 +
                                          host_.settings.Options().toolsDir + "command.txt" +
                                          texts::kNoCommandFile2);
  }
  LoadPropertyNames();
}

void TCommandTab::LoadPropertyNames() {
  const std::string& path = host_.settings.ToolFiles().prop;
  if (!FileExists(path)) return;
  try {
    LoadPropertyList(path, propertyNames_);
  } catch (const Error& error) {
    host_.feedback.Services().ShowMessage(error.what());
  }
}

// Properties come first, so a property and a command with the same name resolve to the property.
// Commands are tried with Find, then with FindFolded.
const THashNode* TCommandTab::FindWord(std::string_view word) const {
  if (!loaded_) return nullptr;
  const std::string key = WithoutTopicParticle(word);
  if (const THashNode* node = propertyNames_.Find(key, false)) return node;
  if (const THashNode* node = commandNames_.Find(key, true)) return node;
  return commandNames_.FindFolded(key);
}

void TCommandTab::ShowWordInfo(std::string_view word) {
  if (!loaded_) return;
  const THashNode* node = FindWord(word);
  host_.feedback.SetStatusText(node ? WordInfoLine(*node) : std::string());
}

// ------------------------------------------------------------------------ the tab

void TCommandTab::treeCmdChange(int node) {
  // The list comes from the table, not the tree. The parent's caption rebuilds the '+' key, so a
  // root node, whose parent is -1, looks for a row that is '+' alone. With no match, the list is
  // left as it was.
  if (!treeCmd.Valid(node)) return;
  treeCmd.Selected = node;
  const int parent = treeCmd[node].parent;
  const std::string groupKey = "+" + (parent >= 0 ? treeCmd[parent].caption : std::string());
  int groupRow = -1;
  for (int r = 0; r < table_.Count() && groupRow < 0; ++r) {
    if (table_.Cells(0, r) == groupKey) groupRow = r;
  }
  if (groupRow < 0) return;
  // With no matching subgroup row, first stays on the group row and the list shows the rows right
  // after it.
  const std::string subgroupKey = "-" + treeCmd[node].caption;
  int first = groupRow;
  for (int r = groupRow; r < table_.Count(); ++r) {
    if (table_.Cells(0, r) == subgroupKey) {
      first = r;
      break;
    }
  }
  viewCmd.Clear();
  // Takes the rows up to the next '+' or '-' row, each without its first character; column 5 picks
  // the picture.
  for (int r = first + 1; r < table_.Count(); ++r) {
    const std::string word = table_.Cells(0, r);
    if (word.starts_with('-') || word.starts_with('+')) break;
    const bool command = table_.Cells(5, r) == texts::kCommandKind;
    viewCmd.Add(word.empty() ? word : word.substr(1), command ? kCommandImage : kOtherWordImage);
  }
  host_.feedback.SetStatusText(texts::kWordsShown);
  host_.feedback.PlayCue(kListCue);
}

void TCommandTab::treeCmdKeyDown(int& key) {
  if (key != vkReturn || viewCmd.Count() == 0) return;
  viewCmdChange(0);
  host_.window.SetFocus("viewCmd");
}

void TCommandTab::viewCmdChange(int item) {
  if (!viewCmd.Valid(item)) return;
  viewCmd.Selected = item;
  host_.feedback.PlayCue(kListCue);
  ShowWordInfo(viewCmd[item].caption);
}

void TCommandTab::viewCmdKeyPress(std::string& key) {
  if (key == "\r") viewCmdDblClick();
}

void TCommandTab::viewCmdDblClick() {
  // The line is described again from the selected command: a double click on the command
  // already selected finds whatever the status bar shows since (a key code, a message).
  if (viewCmd.Valid(viewCmd.Selected)) ShowWordInfo(viewCmd[viewCmd.Selected].caption);
  if (host_.feedback.StatusText().empty()) return;
  host_.feedback.PlayCue(kInsertCue);
  const TWordInfo info(host_.feedback.StatusText());
  if (info.Number() < 0) return;  // no word information line
  const TInsertion insertion =
      CommandInsertion(info, host_.documents.Mode(), host_.settings.Options().argDelimiter);
  TEditorEx& editor = host_.documents.ActiveEditor();
  // The start is kept so that, after focus moves to the editor and pending messages are processed,
  // the caret returns to where the text begins when it had "?" places.
  const int start = editor.SelStart();
  editor.SetSelText(insertion.text);
  editor.SetSelLength(0);
  host_.window.SetFocus(EditorControlName(host_.documents, editor));
  host_.feedback.Services().ProcessMessages();
  if (insertion.caretBack) editor.SetSelStart(start);
}

// Built from the record, not the status bar, so a drag leaves the status line untouched.
std::optional<std::string> TCommandTab::DraggedCommand() const {
  if (!viewCmd.Valid(viewCmd.Selected)) return std::nullopt;
  const THashNode* node = FindWord(viewCmd[viewCmd.Selected].caption);
  if (!node) return std::nullopt;
  const TWordInfo info(WordInfoLine(*node));
  return CommandInsertion(info, host_.documents.Mode(), host_.settings.Options().argDelimiter).text;
}

// ------------------------------------------------------------------------ menu commands

void TCommandTab::mnuWriteCmdArgClick() {
  // The double-click command is run and its status line read back; an empty line runs word
  // completion instead.
  host_.window.Commands().Run("edtMainDblClick");
  if (host_.feedback.StatusText().empty()) {
    host_.window.Commands().Run("mnuTangoHokan");
    return;
  }
  const TWordInfo info(host_.feedback.StatusText());
  if (info.Number() < 0) return;
  TEditorEx& editor = host_.documents.ActiveEditor();
  const std::optional<TInsertion> insertion =
      ArgumentCompletion(info.Args(), editor.SelText(), host_.settings.Options().argDelimiter);
  if (insertion) {
    const int start = editor.SelStart();
    editor.SetSelText(insertion->text);
    editor.SetSelLength(0);
    if (insertion->caretBack) editor.SetSelStart(start);
  }
  // Cleared whether or not text was inserted, but not on the early returns above.
  CompletionOpen = false;
}

void TCommandTab::mnuArgDelimClick() {
  const std::string answer = host_.feedback.Services().InputBox(texts::kArgDelimiterCaption,
                                                                texts::kArgDelimiterPrompt, "");
  host_.settings.Options().argDelimiter = answer.empty() ? texts::kArgDelimiterDefault : answer;
}

}  // namespace orv
