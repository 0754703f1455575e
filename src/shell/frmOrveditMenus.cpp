// The menu bar, the editors' popup menu and the toolbar of the main window, in their order.
// Each item runs the command of its own name unless the table names another (a popup item
// or a toolbar button that does what a menu item does); commands that a subsystem provides
// are registered by it, and until then their items are shown disabled.

#include <span>

#include "foundation/cp932.h"
#include "shell/frmOrvedit.h"

namespace orv {

namespace {

// Bit flags for TMenuRow::flags, combined with |, e.g. kHidden | kNoHandler is 10: an item kept
// hidden and without a command.
enum : unsigned {
  kChecked = 1,
  kHidden = 2,
  kSubmenu = 4,
  kNoHandler = 8,  // an item nothing handles: shown disabled
};

// One item of a menu in reading order; `depth` 0 is a menu of the bar (or a popup's top
// level), and the rows below it that are one deeper are its items.
struct TMenuRow {
  // Rows must rise by at most one level at a time: ItemsAt reads a row two deeper than the one
  // before as an empty submenu and stops there, so the rows after it are left out of the menu.
  int depth;
  const char* name;
  const char* caption;  // readable here, Shift-JIS in the model; "-" for a separator
  const char* shortcut = "";
  unsigned flags = 0;
  const char* command = nullptr;  // nullptr: the item's own name
  // The number a tagged command receives; rows sharing one command differ by it, e.g.
  // mnuSaveEncoding2 runs mnuSaveEncoding with 2, which picks kSaveEncodings[2], UTF-8 with a BOM.
  int tag = 0;
};

// The tags and the digit in the names of the mnuReopenEncoding, mnuSaveEncoding and mnuLineBreak
// rows must both equal the row's index into kReopenEncodings, kSaveEncodings and kLineBreaks: the
// commands look up the tag, and ShowEncodingMenu finds the items by name plus index.
constexpr TMenuRow kMainMenu[] = {
    {0, "mnuFile", "ファイル(&F)"},
    {1, "mnuNew", "新規(&N)", "Ctrl+N"},
    {1, "", "-"},
    {1, "mnuOpen", "開く(&O)...", "Ctrl+O"},
    {1, "mnuOpenRecent", "最近のファイルを開く(&R)", "", kSubmenu},
    {1, "", "-"},
    {1, "mnuSave", "保存(&S)", "Ctrl+S"},
    {1, "MnuSaveAs", "名前を付けて保存(&A)..."},
    {1, "mnuEncoding", "文字コード(&K)"},
    {2, "mnuReopenEncoding0", "Shift-JIS で開き直す", "", 0, "mnuReopenEncoding", 0},
    {2, "mnuReopenEncoding1", "UTF-8 で開き直す", "", 0, "mnuReopenEncoding", 1},
    {2, "mnuReopenEncoding2", "EUC-JP で開き直す", "", 0, "mnuReopenEncoding", 2},
    {2, "mnuReopenEncoding3", "ISO-2022-JP で開き直す", "", 0, "mnuReopenEncoding", 3},
    {2, "mnuReopenEncoding4", "UTF-16LE で開き直す", "", 0, "mnuReopenEncoding", 4},
    {2, "mnuReopenEncoding5", "UTF-16BE で開き直す", "", 0, "mnuReopenEncoding", 5},
    {2, "", "-"},
    {2, "mnuSaveEncoding0", "Shift-JIS で保存", "", 0, "mnuSaveEncoding", 0},
    {2, "mnuSaveEncoding1", "UTF-8 で保存", "", 0, "mnuSaveEncoding", 1},
    {2, "mnuSaveEncoding2", "UTF-8 BOM で保存", "", 0, "mnuSaveEncoding", 2},
    {2, "mnuSaveEncoding3", "EUC-JP で保存", "", 0, "mnuSaveEncoding", 3},
    {2, "mnuSaveEncoding4", "ISO-2022-JP で保存", "", 0, "mnuSaveEncoding", 4},
    {2, "mnuSaveEncoding5", "UTF-16LE で保存", "", 0, "mnuSaveEncoding", 5},
    {2, "mnuSaveEncoding6", "UTF-16BE で保存", "", 0, "mnuSaveEncoding", 6},
    {2, "", "-"},
    {2, "mnuLineBreak0", "改行を CRLF にする", "", 0, "mnuLineBreak", 0},
    {2, "mnuLineBreak1", "改行を LF にする", "", 0, "mnuLineBreak", 1},
    {2, "mnuLineBreak2", "改行を CR にする", "", 0, "mnuLineBreak", 2},
    {1, "", "-"},
    {1, "mnuMakeExeFile", "配布用実行ファイルの作成(&M)..."},
    {1, "", "-"},
    {1, "mnuKakikakeClose", "書きかけ終了(&Q)"},
    {1, "", "-"},
    {1, "mnuClose", "閉じる(&C)"},
    {0, "mnuEdit", "編集(&E)"},
    {1, "mnuUndo", "元に戻す(&U)", "Ctrl+Z"},
    {1, "mnuRedo", "やり直す(&R)", "Ctrl+Shift+Z"},
    {1, "", "-"},
    {1, "mnuCut", "切り取り(&X)", "Ctrl+X"},
    {1, "mnuCopy", "コピー(&C)", "Ctrl+C"},
    {1, "mnuPaste", "貼り付け(&P)", "Ctrl+V"},
    {1, "", "-"},
    {1, "mnuSelectAll", "全て選択(&A)", "Ctrl+A"},
    {1, "", "-"},
    {1, "mnuWriteCmdArg", "引数を補完する(&H)", "Ctrl+H"},
    {1, "mnuTangoHokan", "単語を補完する(&T)", "Ctrl+Space"},
    {1, "", "-"},
    {1, "mnuInsLine", "区切り線の挿入", "Ctrl+Shift+L"},
    {1, "mnuInsLine2", "二重区切り線の挿入", "Ctrl+Shift+Alt+L"},
    {1, "", "-"},
    {1, "mnuIndent", "選択範囲をインデント", "Ctrl+Shift+I"},
    {1, "mnuUnindent", "選択範囲をアンインデント", "Ctrl+Shift+U"},
    {0, "mnuSearch", "検索(&S)"},
    {1, "mnuFind", "検索(&F)...", "Ctrl+F"},
    {1, "mnuFindNext", "次を検索(&N)", "F3"},
    {1, "", "-"},
    {1, "mnuReplaceText", "置換(&R)", "Ctrl+R"},
    {1, "", "-"},
    {1, "mnuMove", "指定行へ移動", "F4"},
    {1, "", "-"},
    {1, "mnuEnumLabel", "ラベル列挙(&L)", "Ctrl+L"},
    {0, "mnuFormat", "書式(&O)"},
    {1, "mnuOrikaesi", "文字数で折り返す(&W)"},
    {1, "mnuFont2", "フォント(&F)...", "", 0, "mnuFont"},
    {1, "", "-"},
    {0, "mnuView", "表示(&V)"},
    {1, "mnuNextToolTab", "ツールタブ表示切り替え", "Ctrl+Shift+T"},
    {1, "", "-"},
    {1, "mnuSplitEdit", "エディタ分割(&S)"},
    {1, "", "-"},
    {1, "mnuTabCmd", "命令タブ表示", "F9"},
    {1, "mnuShowGuiTab", "部品タブ表示", "Shift+F9"},
    {1, "mnuShowFindTab", "検索タブ表示", "F10"},
    {1, "mnuShowMacroTab", "マクロタブ表示", "F11"},
    {1, "mnuShowClipbrdTab", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞタブ表示", "Shift+F10"},
    {1, "mnuShowBrowserTab", "ブラウザタブ表示", "Shift+F11"},
    {1, "", "-"},
    {1, "mnuToolButton", "ツールボタンの表示", "", kChecked},
    {1, "mnuShowCmdPannel", "ツールタブの表示", "", kChecked},
    {0, "mnuTool", "ツール(&T)"},
    {1, "mnuRegTool", "メニューにツール登録(&R)"},
    {1, "", "-"},
    {0, "mnuRunMenu", "実行(&R)"},
    {1, "mnuRun", "実行(&R)", "F5"},
    {1, "mnuLineStop", "一行ずつ実行(&L)"},
    {1, "", "-"},
    {1, "mnuStop", "停止(&S)"},
    {1, "mnuStop2", "最終行表示して停止(&V)"},
    {1, "", "-"},
    {1, "mnuPause", "一時停止"},
    {1, "", "-"},
    {1, "mnuTaiwa", "対話式実行ツール..."},
    {1, "mnuRunLineNo", "実行行をエディタで追う", "", kChecked},
    {0, "mnuSettings", "設定(&S)"},
    {1, "mnuSkin", "スキンの設定(&S)..."},
    {1, "", "-"},
    {1, "mnuOrvanta", "おるばんたモード(&H)", "", kChecked},
    {1, "mnuLumira", "るみらモード(&N)"},
    {1, "", "-"},
    {1, "mnuLumiraMode", "るみら実行モード"},
    {2, "mnuVlumi", "るみら　リッチGUI", "", kChecked},
    {2, "mnuGlumi", "るみら　簡易GUI", "", 0, "mnuVlumi", 1},
    {2, "mnuClumi", "るみら　コンソール", "", 0, "mnuVlumi", 2},
    {1, "", "-"},
    {1, "N45", "エディタの設定"},
    {2, "mnuFont", "フォントの変更..."},
    {2, "mnuEditorSetting", "詳細な設定..."},
    {1, "mnuJapanese", "日本語入力を標準にする", "", kChecked},
    {1, "mnuChangeLine", "プログラムを整形する", "", kChecked},
    {1, "mnuEffect", "効果音"},
    {1, "", "-"},
    {1, "N35", "セキュリティレベル"},
    {2, "mnuSecHigh", "高い（危険な動作をスキップ）"},
    {2, "mnuSecMid", "普通（危険な動作を警告）", "", kChecked},
    {2, "mnuSecLow", "低い（危険な動作を警告なしに実行）"},
    {2, "", "-"},
    {2, "mnuSecurityTool", "セキュリティ管理ツール"},
    {1, "", "-"},
    {1, "N46", "関連付け", "", kHidden},
    {2, "mnuRelatedOVT", "おるばんたを関連付ける"},
    {2, "mnuDelRelatedOVT", "おるばんた関連付け解除"},
    {1, "mnuInstaller", "関連付け／ショートカット"},
    {1, "", "-"},
    {1, "N48", "その他の設定"},
    {2, "mnuArgDelim", "命令挿入時、引数の区切り文字"},
    {2, "mnuInsDropFile", "ファイルドロップで内容を挿入"},
    {2, "", "-"},
    {2, "mnuUseMouseGesture", "マウスジェスチャーを使う", "", kHidden},
    {2, "mnuNoRuntime", "ランタイムを含まない実行ファイルを標準"},
    {2, "mnuHelpUseTab", "ヘルプの表示にタブを使う", "", kChecked},
    {2, "mnuDelBak", "エディタ終了時に .bak ファイルを自動削除", "", kChecked},
    {2, "", "-"},
    {2, "mnuChangeCustomize", "設定ファイルのフォルダ変更"},
    {2, "mnuChangeDocDir", "マニュアルのフォルダ変更"},
    {2, "", "-"},
    {2, "mnuKakikake", "書きかけ終了を標準にする"},
    {0, "mnuHelpMenu", "ヘルプ(&H)"},
    {1, "mnuHelp", "ヘルプ(&H)", "F1"},
    {1, "mnuFindManual", "マニュアル検索"},
    {1, "", "-"},
    {1, "mnuListCommand", "命令一覧", "Shift+F1"},
    {1, "chkHistory", "更新履歴"},
    {1, "mnuHelpMouseGesture", "マウスジェスチャーの操作", "", kHidden | kNoHandler},
    {1, "", "-"},
    {1, "mnuDEMO", "デモを見る"},
    {1, "", "-"},
    {1, "mnuHomePage", "おるばんたのホームページへ"},
    {1, "", "-"},
    {1, "mnuAbout", "おるばんたについて(&A)"},
};

// Popup items mostly run the main menu's commands under their own names; N15 and N16 become
// submenus because deeper rows follow them, so ItemsAt clears their commands and only their
// numbered items carry commands.
constexpr TMenuRow kEditorPopup[] = {
    {0, "U2", "元に戻す(&U)", "", 0, "mnuUndo"},
    {0, "edtRedo", "やり直す(&R)", "", 0, "mnuRedo"},
    {0, "", "-"},
    {0, "X2", "切り取り(&X)", "", 0, "mnuCut"},
    {0, "C3", "コピー(&C)", "", 0, "mnuCopy"},
    {0, "P2", "貼り付け(&P)", "", 0, "mnuPaste"},
    {0, "", "-"},
    {0, "A3", "全て選択(&A)", "", 0, "mnuSelectAll"},
    {0, "", "-"},
    {0, "popTangoDescript", "単語の説明を見る"},
    {0, "", "-"},
    {0, "popArgHokan", "引数の補完", "", 0, "mnuWriteCmdArg"},
    {0, "popTangoHokan", "単語の補完", "", 0, "mnuTangoHokan"},
    {0, "", "-"},
    {0, "N15", "マーク記録"},
    {1, "N18", "&1", "Ctrl+Shift+1"},
    {1, "N21", "&2", "Ctrl+Shift+2"},
    {1, "N31", "&3", "Ctrl+Shift+3"},
    {1, "N41", "&4", "Ctrl+Shift+4"},
    {1, "N51", "&5", "Ctrl+Shift+5"},
    {1, "N61", "&6", "Ctrl+Shift+6"},
    {1, "N71", "&7", "Ctrl+Shift+7"},
    {1, "N81", "&8", "Ctrl+Shift+8"},
    {1, "N91", "&9", "Ctrl+Shift+9"},
    {1, "N01", "&0", "Ctrl+Shift+0"},
    {0, "N16", "マークジャンプ"},
    {1, "N19", "&1", "Ctrl+1"},
    {1, "N22", "&2", "Ctrl+2"},
    {1, "N32", "&3", "Ctrl+3"},
    {1, "N42", "&4", "Ctrl+4"},
    {1, "N52", "&5", "Ctrl+5"},
    {1, "N62", "&6", "Ctrl+6"},
    {1, "N72", "&7", "Ctrl+7"},
    {1, "N82", "&8", "Ctrl+8"},
    {1, "N92", "&9", "Ctrl+9"},
    {1, "N02", "&0", "Ctrl+0"},
};

// A toolbar button; `command` names the menu command it runs and `dropDown` names a popup menu,
// e.g. popHistory beside btnOpen.
struct TButtonRow {
  const char* name;  // empty for a separator
  const char* hint;
  // -1 for a separator, which has no image.
  int image;
  const char* dropDown;
  const char* command;
};

// Separators are rows with an empty name, empty command and image -1; BuildMenus copies each row
// in order, converting only the hint to Shift-JIS.
constexpr TButtonRow kToolBar[] = {
    {"btnNew", "新規作成", 0, "", "mnuNew"},
    {"btnOpen", "開く", 1, "popHistory", "mnuOpen"},
    {"btnSave", "保存", 2, "", "mnuSave"},
    {"", "", -1, "", ""},
    {"btnUndo", "やり直し", 3, "", "mnuUndo"},
    {"btnCut", "切り取り", 4, "", "mnuCut"},
    {"btnCopy", "コピー", 5, "", "mnuCopy"},
    {"btnPaste", "貼付け", 6, "", "mnuPaste"},
    {"", "", -1, "", ""},
    {"btnRun", "実行", 7, "", "mnuRun"},
    {"btnStop", "停止", 8, "", "mnuStop"},
    {"btnPause", "一時停止", 9, "", "mnuPause"},
    {"", "", -1, "", ""},
};

// The check-mark rows and the options they show.
struct TCheckRow {
  const char* name;
  // Pointer to the bool member of TOptions that the item shows, read as options_.*option.
  bool TOptions::*option;
};
// ShowOptions sets each listed item's check mark to its option, replacing the kChecked from
// kMainMenu; items not listed here or in kChoiceRows, such as mnuOrvanta and mnuSecMid, keep the
// mark the table gave them as far as ShowOptions goes.
constexpr TCheckRow kCheckRows[] = {
    {"mnuOrikaesi", &TOptions::wrap},
    {"mnuSplitEdit", &TOptions::splitView},
    {"mnuToolButton", &TOptions::toolBar},
    {"mnuShowCmdPannel", &TOptions::toolPanel},
    {"mnuRunLineNo", &TOptions::followRunningLine},
    {"mnuJapanese", &TOptions::japaneseInput},
    {"mnuChangeLine", &TOptions::formatOnRowChange},
    {"mnuEffect", &TOptions::soundCues},
    {"mnuInsDropFile", &TOptions::insertDroppedFiles},
    {"mnuUseMouseGesture", &TOptions::mouseGesture},
    {"mnuNoRuntime", &TOptions::noRuntimeDefault},
    {"mnuHelpUseTab", &TOptions::helpInTab},
    {"mnuDelBak", &TOptions::deleteRunCopies},
    {"mnuKakikake", &TOptions::closeToWorkInProgress},
};

// The rows of one choice: checked while the option holds the row's tag.
struct TChoiceRow {
  const char* name;
  int TOptions::*option;
};
// All three rows run the mnuVlumi command and are told apart by their items' tags, 0 for mnuVlumi
// by default and 1 and 2 from the table; lumiraRunMode 1 checks only mnuGlumi, and a value outside
// 0 to 2 checks none.
constexpr TChoiceRow kChoiceRows[] = {
    {"mnuVlumi", &TOptions::lumiraRunMode},
    {"mnuGlumi", &TOptions::lumiraRunMode},
    {"mnuClumi", &TOptions::lumiraRunMode},
};

// Turns one table row into a model item; depth is not copied, since ItemsAt turns it into nesting.
TMenuItem ItemOf(const TMenuRow& row) {
  TMenuItem item;
  item.name = row.name;
  item.caption = Sjis(row.caption);
  item.shortcut = row.shortcut;
  item.checked = row.flags & kChecked;
  item.visible = !(row.flags & kHidden);
  item.submenu = row.flags & kSubmenu;
  item.tag = row.tag;
  // Separators and kNoHandler rows get no command, which is what shows them disabled; other rows
  // run the named command or, when none is named, the one under their own name.
  if (!item.IsSeparator() && !(row.flags & kNoHandler)) {
    item.command = row.command ? row.command : row.name;
  }
  return item;
}

// The items of `rows` from `next` on at `depth`, with their submenus.
std::vector<TMenuItem> ItemsAt(std::span<const TMenuRow> rows, std::size_t& next, int depth) {
  std::vector<TMenuItem> items;
  while (next < rows.size() && rows[next].depth == depth) {
    TMenuItem item = ItemOf(rows[next++]);
    // A deeper row after an item makes it a submenu even without kSubmenu, as with mnuEncoding or
    // N45.
    if (next < rows.size() && rows[next].depth > depth) {
      item.items = ItemsAt(rows, next, depth + 1);
      item.submenu = true;
    }
    // A submenu only opens its items, so its command is dropped; this also covers kSubmenu rows
    // with no rows below, such as mnuOpenRecent.
    if (item.submenu) item.command.clear();
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<TMenuItem> MenuOf(std::span<const TMenuRow> rows) {
  std::size_t next = 0;
  // Parsing starts at row 0 and depth 0, so the first row must be at depth 0 or the menu comes out
  // empty.
  return ItemsAt(rows, next, 0);
}

}  // namespace

// Rebuilds every menu from the tables; clearing ToolBar first keeps a second call from doubling
// the buttons, and popHistory starts with no items.
void TfrmOrvedit::BuildMenus() {
  Menu.SetRoots(MenuOf(kMainMenu));
  PopupMenu1.SetRoots(MenuOf(kEditorPopup));
  popHistory.SetRoots({});
  ToolBar.clear();
  for (const TButtonRow& row : kToolBar) {
    ToolBar.push_back({row.name, Sjis(row.hint), row.image, row.dropDown, row.command});
  }
}

// Check rows first, then choice rows, then the encoding menu; the choice rows compare the option
// with the tag each item got from ItemOf, so they read what BuildMenus stored.
void TfrmOrvedit::ShowOptions() {
  for (const TCheckRow& row : kCheckRows) Menu.SetChecked(row.name, options_.*row.option);
  for (const TChoiceRow& row : kChoiceRows) {
    Menu.SetChecked(row.name, options_.*row.option == Menu[row.name].tag);
  }
  ShowEncodingMenu();
}

void TfrmOrvedit::RegisterCommands() {
  using Handler = void (TfrmOrvedit::*)();
  struct TFormCommand {
    const char* name;
    Handler handler;
    TCommandKind kind = TCommandKind::KeepsText;
  };
  constexpr TCommandKind kChanges = TCommandKind::ChangesText;
  // Each name must match a row's command in the tables above; member pointers let one lambda shape
  // call every handler.
  static constexpr TFormCommand kCommands[] = {
      {"mnuNew", &TfrmOrvedit::mnuNewClick, kChanges},
      {"mnuOpen", &TfrmOrvedit::mnuOpenClick, kChanges},
      {"mnuSave", &TfrmOrvedit::mnuSaveClick},
      {"MnuSaveAs", &TfrmOrvedit::MnuSaveAsClick},
      {"mnuKakikakeClose", &TfrmOrvedit::mnuKakikakeCloseClick},
      {"mnuClose", &TfrmOrvedit::mnuCloseClick},
      {"mnuUndo", &TfrmOrvedit::mnuUndoClick, kChanges},
      {"mnuRedo", &TfrmOrvedit::mnuRedoClick, kChanges},
      {"mnuCut", &TfrmOrvedit::mnuCutClick, kChanges},
      {"mnuCopy", &TfrmOrvedit::mnuCopyClick},
      {"mnuPaste", &TfrmOrvedit::mnuPasteClick, kChanges},
      {"mnuSelectAll", &TfrmOrvedit::mnuSelectAllClick},
      {"mnuMove", &TfrmOrvedit::mnuMoveClick},
      {"mnuOrikaesi", &TfrmOrvedit::mnuOrikaesiClick},
      {"mnuFont", &TfrmOrvedit::mnuFontClick},
      {"mnuSplitEdit", &TfrmOrvedit::mnuSplitEditClick},
      {"mnuToolButton", &TfrmOrvedit::mnuToolButtonClick},
      {"mnuRunLineNo", &TfrmOrvedit::mnuRunLineNoClick},
      {"mnuOrvanta", &TfrmOrvedit::mnuOrvantaClick},
      {"mnuLumira", &TfrmOrvedit::mnuLumiraClick},
      {"mnuEditorSetting", &TfrmOrvedit::mnuEditorSettingClick},
      {"mnuJapanese", &TfrmOrvedit::mnuJapaneseClick},
      {"mnuChangeLine", &TfrmOrvedit::mnuChangeLineClick},
      {"mnuEffect", &TfrmOrvedit::mnuEffectClick},
      {"mnuSecHigh", &TfrmOrvedit::mnuSecHighClick},
      {"mnuSecMid", &TfrmOrvedit::mnuSecMidClick},
      {"mnuSecLow", &TfrmOrvedit::mnuSecLowClick},
      {"mnuInsDropFile", &TfrmOrvedit::mnuInsDropFileClick},
      {"mnuUseMouseGesture", &TfrmOrvedit::mnuUseMouseGestureClick},
      {"mnuNoRuntime", &TfrmOrvedit::mnuNoRuntimeClick},
      {"mnuHelpUseTab", &TfrmOrvedit::mnuHelpUseTabClick},
      {"mnuDelBak", &TfrmOrvedit::mnuDelBakClick},
      {"mnuChangeCustomize", &TfrmOrvedit::mnuChangeCustomizeClick},
      {"mnuChangeDocDir", &TfrmOrvedit::mnuChangeDocDirClick},
      {"mnuKakikake", &TfrmOrvedit::mnuKakikakeClick},
      {"mnuListCommand", &TfrmOrvedit::mnuListCommandClick},
      {"chkHistory", &TfrmOrvedit::chkHistoryClick},
      {"mnuHomePage", &TfrmOrvedit::mnuHomePageClick},
  };
  // Each lambda holds `this`, so the registrations are usable only while this form exists.
  for (const TFormCommand& command : kCommands) {
    commands_.Register(
        command.name, [this, handler = command.handler] { (this->*handler)(); }, command.kind);
  }
  // The recent-file items of the File menu and of btnOpen's drop-down: the tag is the entry.
  commands_.RegisterTagged(
      "mnuRecent", [this](int entry) { RecentItemClick(entry); }, kChanges);
  // Reopen changes the editor's text, so it registers as ChangesText like mnuRecent; the
  // save-encoding and line-break commands pass no kind.
  commands_.RegisterTagged(
      "mnuReopenEncoding", [this](int tag) { mnuReopenEncodingClick(tag); }, kChanges);
  commands_.RegisterTagged("mnuSaveEncoding", [this](int tag) { mnuSaveEncodingClick(tag); });
  commands_.RegisterTagged("mnuLineBreak", [this](int tag) { mnuLineBreakClick(tag); });
  // With AfterRun set to ShowOptions, the check marks and encoding menu are redrawn from options_
  // and the document, which is how the toggle handlers' changes reach the menu.
  commands_.AfterRun = [this] { ShowOptions(); };
}

}  // namespace orv
