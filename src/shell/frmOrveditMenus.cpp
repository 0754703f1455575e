// The menu bar, the editors' popup menu and the toolbar of the main window, in their order.
// Items whose handler a later subsystem provides start disabled (see BindHandler).

#include "shell/frmOrvedit.h"

namespace orv {

namespace {

using Handler = void (TfrmOrvedit::*)();

struct MenuBuilder {
  TfrmOrvedit* form;

  TMenuItem Item(const char* name, const char* caption, const char* shortcut, Handler handler,
                 bool checked, bool visible) const {
    TMenuItem item;
    item.name = name;
    item.caption = caption;
    item.shortcut = shortcut;
    item.checked = checked;
    item.visible = visible;
    if (handler) {
      TfrmOrvedit* self = form;
      item.onClick = [self, handler] { (self->*handler)(); };
    } else {
      item.enabled = false;
    }
    return item;
  }
  TMenuItem Item(const char* name, const char* caption, const char* shortcut, Handler handler,
                 bool checked, bool visible, std::vector<TMenuItem> children) const {
    TMenuItem item = Item(name, caption, shortcut, handler, checked, visible);
    item.enabled = true;
    item.submenu = true;
    item.items = std::move(children);
    return item;
  }
  TToolButton Button(const char* name, const char* hint, int image, Handler handler,
                     const char* dropDown) const {
    TToolButton button;
    button.name = name;
    button.hint = hint;
    button.imageIndex = image;
    button.dropDownMenu = dropDown;
    if (handler) {
      TfrmOrvedit* self = form;
      button.onClick = [self, handler] { (self->*handler)(); };
    } else {
      button.enabled = *name == '\0';
    }
    return button;
  }
};

}  // namespace

const TToolTab kToolTabs[6] = {
    {"tabCmd", "\x96\xBD\x97\xDF"},              // 命令
    {"tabGui", "\x95\x94\x95i"},                 // 部品
    {"tabFind", "\x8C\x9F\x8D\xF5"},             // 検索
    {"tabMacro", "\xCF\xB8\xDB"},                // ﾏｸﾛ
    {"tabClipbrd", "\xCE\xDE\xB0\xC4\xDE"},      // ﾎﾞｰﾄﾞ
    {"tabBrowser", "\xCC\xDE\xD7\xB3\xBB\xDE"},  // ﾌﾞﾗｳｻﾞ
};

void TfrmOrvedit::BuildMenus() {
  const MenuBuilder b{this};
  Menu.roots = {
      b.Item("mnuFile", "\x83t\x83@\x83\x43\x83\x8B(&F)" /* ファイル(&F) */, "", nullptr, false,
             true,
             {b.Item("mnuNew", "\x90V\x8BK(&N)" /* 新規(&N) */, "Ctrl+N", &TfrmOrvedit::mnuNewClick,
                     false, true),
              MenuSeparator(),
              b.Item("mnuOpen", "\x8AJ\x82\xAD(&O)..." /* 開く(&O)... */, "Ctrl+O",
                     &TfrmOrvedit::mnuOpenClick, false, true),
              b.Item("mnuOpenRecent",
                     "\x8D\xC5\x8B\xDF\x82\xCC\x83t\x83@"
                     "\x83\x43\x83\x8B\x82\xF0\x8AJ\x82\xAD(&"
                     "R)" /* 最近のファイルを開く(&R) */,
                     "", nullptr, false, true, {}),
              MenuSeparator(),
              b.Item("mnuSave", "\x95\xDB\x91\xB6(&S)" /* 保存(&S) */, "Ctrl+S",
                     &TfrmOrvedit::mnuSaveClick, false, true),
              b.Item("MnuSaveAs",
                     "\x96\xBC\x91O\x82\xF0\x95t\x82\xAF\x82\xC4\x95\xDB\x91\xB6(&A).."
                     "." /* 名前を付けて保存(&A)...
                          */
                     ,
                     "", &TfrmOrvedit::MnuSaveAsClick, false, true),
              MenuSeparator(),
              b.Item("mnuMakeExeFile",
                     "\x94z\x95z\x97p\x8E\xC0\x8Ds\x83t\x83@"
                     "\x83\x43\x83\x8B\x82\xCC\x8D\xEC\x90\xAC(&"
                     "M)..." /* 配布用実行ファイルの作成(&M)... */,
                     "", nullptr, false, true),
              MenuSeparator(),
              b.Item("mnuKakikakeClose",
                     "\x8F\x91\x82\xAB\x82\xA9\x82\xAF\x8FI\x97\xB9(&Q)" /* 書きかけ終了(&Q)
                                                                          */
                     ,
                     "", &TfrmOrvedit::mnuKakikakeCloseClick, false, true),
              MenuSeparator(),
              b.Item("mnuClose", "\x95\xC2\x82\xB6\x82\xE9(&C)" /* 閉じる(&C) */, "",
                     &TfrmOrvedit::mnuCloseClick, false, true)}),
      b.Item(
          "mnuEdit", "\x95\xD2\x8FW(&E)" /* 編集(&E) */, "", nullptr, false, true,
          {b.Item("mnuUndo", "\x8C\xB3\x82\xC9\x96\xDF\x82\xB7(&U)" /* 元に戻す(&U) */, "Ctrl+Z",
                  &TfrmOrvedit::mnuUndoClick, false, true),
           b.Item("mnuRedo", "\x82\xE2\x82\xE8\x92\xBC\x82\xB7(&R)" /* やり直す(&R) */,
                  "Ctrl+Shift+Z", &TfrmOrvedit::mnuRedoClick, false, true),
           MenuSeparator(),
           b.Item("mnuCut", "\x90\xD8\x82\xE8\x8E\xE6\x82\xE8(&X)" /* 切り取り(&X) */, "Ctrl+X",
                  &TfrmOrvedit::mnuCutClick, false, true),
           b.Item("mnuCopy", "\x83R\x83s\x81[(&C)" /* コピー(&C) */, "Ctrl+C",
                  &TfrmOrvedit::mnuCopyClick, false, true),
           b.Item("mnuPaste", "\x93\\\x82\xE8\x95t\x82\xAF(&P)" /* 貼り付け(&P) */, "Ctrl+V",
                  &TfrmOrvedit::mnuPasteClick, false, true),
           MenuSeparator(),
           b.Item("mnuSelectAll", "\x91S\x82\xC4\x91I\x91\xF0(&A)" /* 全て選択(&A) */, "Ctrl+A",
                  &TfrmOrvedit::mnuSelectAllClick, false, true),
           MenuSeparator(),
           b.Item(
               "mnuWriteCmdArg",
               "\x88\xF8\x90\x94\x82\xF0\x95\xE2\x8A\xAE\x82\xB7\x82\xE9(&H)" /* 引数を補完する(&H)
                                                                               */
               ,
               "Ctrl+H", nullptr, false, true),
           b.Item("mnuTangoHokan",
                  "\x92P\x8C\xEA\x82\xF0\x95\xE2\x8A\xAE\x82\xB7\x82\xE9(&T)" /* 単語を補完する(&T)
                                                                               */
                  ,
                  "Ctrl+Space", nullptr, false, true),
           MenuSeparator(),
           b.Item("mnuInsLine",
                  "\x8B\xE6\x90\xD8\x82\xE8\x90\xFC\x82\xCC\x91}\x93\xFC" /* 区切り線の挿入
                                                                           */
                  ,
                  "Ctrl+Shift+L", nullptr, false, true),
           b.Item("mnuInsLine2",
                  "\x93\xF1\x8F\x64\x8B\xE6\x90\xD8\x82\xE8\x90\xFC\x82\xCC\x91}"
                  "\x93\xFC" /* 二重区切り線の挿入
                              */
                  ,
                  "Ctrl+Shift+Alt+L", nullptr, false, true),
           MenuSeparator(),
           b.Item("mnuIndent",
                  "\x91I\x91\xF0\x94\xCD\x88\xCD\x82\xF0\x83\x43\x83\x93\x83\x66\x83\x93"
                  "\x83g" /* 選択範囲をインデント
                           */
                  ,
                  "Ctrl+Shift+I", nullptr, false, true),
           b.Item("mnuUnindent",
                  "\x91I\x91\xF0\x94\xCD\x88\xCD\x82\xF0\x83\x41\x83\x93\x83\x43\x83\x93"
                  "\x83\x66"
                  "\x83\x93\x83g" /* 選択範囲をアンインデント */,
                  "Ctrl+Shift+U", nullptr, false, true)}),
      b.Item(
          "mnuSearch", "\x8C\x9F\x8D\xF5(&S)" /* 検索(&S) */, "", nullptr, false, true,
          {b.Item("mnuFind", "\x8C\x9F\x8D\xF5(&F)..." /* 検索(&F)... */, "Ctrl+F", nullptr, false,
                  true),
           b.Item("mnuFindNext", "\x8E\x9F\x82\xF0\x8C\x9F\x8D\xF5(&N)" /* 次を検索(&N) */, "F3",
                  nullptr, false, true),
           MenuSeparator(),
           b.Item("mnuReplaceText", "\x92u\x8A\xB7(&R)" /* 置換(&R) */, "Ctrl+R", nullptr, false,
                  true),
           MenuSeparator(),
           b.Item("mnuMove", "\x8Ew\x92\xE8\x8Ds\x82\xD6\x88\xDA\x93\xAE" /* 指定行へ移動 */, "F4",
                  &TfrmOrvedit::mnuMoveClick, false, true),
           MenuSeparator(),
           b.Item("mnuEnumLabel", "\x83\x89\x83x\x83\x8B\x97\xF1\x8B\x93(&L)" /* ラベル列挙(&L) */,
                  "Ctrl+L", nullptr, false, true)}),
      b.Item("mnuFormat", "\x8F\x91\x8E\xAE(&O)" /* 書式(&O) */, "", nullptr, false, true,
             {b.Item("mnuOrikaesi",
                     "\x95\xB6\x8E\x9A\x90\x94\x82\xC5\x90\xDC\x82\xE8\x95\xD4\x82\xB7(&"
                     "W)" /* 文字数で折り返す(&W)
                           */
                     ,
                     "", &TfrmOrvedit::mnuOrikaesiClick, false, true),
              b.Item("mnuFont2", "\x83t\x83H\x83\x93\x83g(&F)..." /* フォント(&F)... */, "",
                     &TfrmOrvedit::mnuFontClick, false, true),
              MenuSeparator()}),
      b.Item(
          "mnuView", "\x95\\\x8E\xA6(&V)" /* 表示(&V) */, "", nullptr, false, true,
          {b.Item("mnuNextToolTab",
                  "\x83\x63\x81[\x83\x8B\x83^"
                  "\x83u\x95\\\x8E\xA6\x90\xD8\x82\xE8\x91\xD6\x82\xA6" /* ツールタブ表示切り替え
                                                                         */
                  ,
                  "Ctrl+Shift+T", &TfrmOrvedit::mnuNextToolTabClick, false, true),
           MenuSeparator(),
           b.Item("mnuSplitEdit",
                  "\x83G\x83\x66\x83\x42\x83^\x95\xAA\x8A\x84(&S)" /* エディタ分割(&S)
                                                                    */
                  ,
                  "", &TfrmOrvedit::mnuSplitEditClick, false, true),
           MenuSeparator(),
           b.Item("mnuTabCmd", "\x96\xBD\x97\xDF\x83^\x83u\x95\\\x8E\xA6" /* 命令タブ表示 */, "F9",
                  &TfrmOrvedit::mnuTabCmdClick, false, true),
           b.Item("mnuShowGuiTab", "\x95\x94\x95i\x83^\x83u\x95\\\x8E\xA6" /* 部品タブ表示 */,
                  "Shift+F9", &TfrmOrvedit::mnuShowGuiTabClick, false, true),
           b.Item("mnuShowFindTab", "\x8C\x9F\x8D\xF5\x83^\x83u\x95\\\x8E\xA6" /* 検索タブ表示 */,
                  "F10", &TfrmOrvedit::mnuShowFindTabClick, false, true),
           b.Item("mnuShowMacroTab",
                  "\x83}\x83N\x83\x8D\x83^\x83u\x95\\\x8E\xA6" /* マクロタブ表示 */, "F11",
                  &TfrmOrvedit::mnuShowMacroTabClick, false, true),
           b.Item("mnuShowClipbrdTab",
                  "\xB8\xD8\xAF\xCC\xDF\xCE\xDE\xB0\xC4\xDE\x83^"
                  "\x83u\x95\\\x8E\xA6" /* ｸﾘｯﾌﾟﾎﾞｰﾄﾞタブ表示
                                         */
                  ,
                  "Shift+F10", &TfrmOrvedit::mnuShowClipbrdTabClick, false, true),
           b.Item("mnuShowBrowserTab",
                  "\x83u\x83\x89\x83\x45\x83U\x83^\x83u\x95\\\x8E\xA6" /* ブラウザタブ表示
                                                                        */
                  ,
                  "Shift+F11", &TfrmOrvedit::mnuShowBrowserTabClick, false, true),
           MenuSeparator(),
           b.Item(
               "mnuToolButton",
               "\x83\x63\x81[\x83\x8B\x83{\x83^\x83\x93\x82\xCC\x95\\\x8E\xA6" /* ツールボタンの表示
                                                                                */
               ,
               "", &TfrmOrvedit::mnuToolButtonClick, true, true),
           b.Item("mnuShowCmdPannel",
                  "\x83\x63\x81[\x83\x8B\x83^\x83u\x82\xCC\x95\\\x8E\xA6" /* ツールタブの表示
                                                                           */
                  ,
                  "", &TfrmOrvedit::mnuShowCmdPannelClick, true, true)}),
      b.Item("mnuTool", "\x83\x63\x81[\x83\x8B(&T)" /* ツール(&T) */, "", nullptr, false, true,
             {b.Item("mnuRegTool",
                     "\x83\x81\x83j\x83\x85\x81[\x82\xC9\x83\x63\x81[\x83\x8B\x93o\x98^(&"
                     "R)" /* メニューにツール登録(&R)
                           */
                     ,
                     "", nullptr, false, true),
              MenuSeparator()}),
      b.Item(
          "mnuRunMenu", "\x8E\xC0\x8Ds(&R)" /* 実行(&R) */, "", nullptr, false, true,
          {b.Item("mnuRun", "\x8E\xC0\x8Ds(&R)" /* 実行(&R) */, "F5", nullptr, false, true),
           b.Item("mnuLineStop",
                  "\x88\xEA\x8Ds\x82\xB8\x82\xC2\x8E\xC0\x8Ds(&L)" /* 一行ずつ実行(&L)
                                                                    */
                  ,
                  "", nullptr, false, true),
           MenuSeparator(),
           b.Item("mnuStop", "\x92\xE2\x8E~(&S)" /* 停止(&S) */, "", nullptr, false, true),
           b.Item("mnuStop2",
                  "\x8D\xC5\x8FI\x8Ds\x95\\\x8E\xA6\x82\xB5\x82\xC4\x92\xE2\x8E~(&"
                  "V)" /* 最終行表示して停止(&V)
                        */
                  ,
                  "", nullptr, false, true),
           MenuSeparator(),
           b.Item("mnuPause", "\x88\xEA\x8E\x9E\x92\xE2\x8E~" /* 一時停止 */, "", nullptr, false,
                  true),
           MenuSeparator(),
           b.Item(
               "mnuTaiwa",
               "\x91\xCE\x98\x62\x8E\xAE\x8E\xC0\x8Ds\x83\x63\x81[\x83\x8B..." /* 対話式実行ツール...
                                                                                */
               ,
               "", nullptr, false, true),
           b.Item("mnuRunLineNo",
                  "\x8E\xC0\x8Ds\x8Ds\x82\xF0\x83G\x83\x66\x83\x42\x83^"
                  "\x82\xC5\x92\xC7\x82\xA4" /* 実行行をエディタで追う */,
                  "", &TfrmOrvedit::mnuRunLineNoClick, true, true)}),
      b.Item(
          "mnuSettings", "\x90\xDD\x92\xE8(&S)" /* 設定(&S) */, "", nullptr, false, true,
          {b.Item("mnuSkin",
                  "\x83X\x83L\x83\x93\x82\xCC\x90\xDD\x92\xE8(&S)..." /* スキンの設定(&S)...
                                                                       */
                  ,
                  "", nullptr, false, true),
           MenuSeparator(),
           b.Item(
               "mnuOrvanta",
               "\x82\xA8\x82\xE9\x82\xCE\x82\xF1\x82\xBD\x83\x82\x81[\x83h(&H)" /* おるばんたモード(&H)
                                                                                 */
               ,
               "", &TfrmOrvedit::mnuOrvantaClick, true, true),
           b.Item("mnuLumira", "\x82\xE9\x82\xDD\x82\xE7\x83\x82\x81[\x83h(&N)" /* るみらモード(&N)
                                                                                 */
                  ,
                  "", &TfrmOrvedit::mnuLumiraClick, false, true),
           MenuSeparator(),
           b.Item(
               "mnuLumiraMode",
               "\x82\xE9\x82\xDD\x82\xE7\x8E\xC0\x8Ds\x83\x82\x81[\x83h" /* るみら実行モード
                                                                          */
               ,
               "", nullptr, false, true,
               {b.Item("mnuVlumi",
                       "\x82\xE9\x82\xDD\x82\xE7\x81@\x83\x8A\x83\x62\x83`GUI" /* るみら　リッチGUI
                                                                                */
                       ,
                       "", nullptr, true, true),
                b.Item("mnuGlumi",
                       "\x82\xE9\x82\xDD\x82\xE7\x81@\x8A\xC8\x88\xD5GUI" /* るみら　簡易GUI
                                                                           */
                       ,
                       "", nullptr, false, true),
                b.Item("mnuClumi",
                       "\x82\xE9\x82\xDD\x82\xE7\x81@\x83R\x83\x93\x83\\\x81["
                       "\x83\x8B" /* るみら　コンソール
                                   */
                       ,
                       "", nullptr, false, true)}),
           MenuSeparator(),
           b.Item("N45", "\x83G\x83\x66\x83\x42\x83^\x82\xCC\x90\xDD\x92\xE8" /* エディタの設定
                                                                               */
                  ,
                  "", nullptr, false, true,
                  {b.Item("mnuFont",
                          "\x83t\x83H\x83\x93\x83g\x82\xCC\x95\xCF\x8DX..." /* フォントの変更...
                                                                             */
                          ,
                          "", &TfrmOrvedit::mnuFontClick, false, true),
                   b.Item("mnuEditorSetting",
                          "\x8F\xDA\x8D\xD7\x82\xC8\x90\xDD\x92\xE8..." /* 詳細な設定...
                                                                         */
                          ,
                          "", &TfrmOrvedit::mnuEditorSettingClick, false, true)}),
           b.Item("mnuJapanese",
                  "\x93\xFA\x96{"
                  "\x8C\xEA\x93\xFC\x97\xCD\x82\xF0\x95W\x8F\x80\x82\xC9\x82\xB7\x82"
                  "\xE9" /* 日本語入力を標準にする
                          */
                  ,
                  "", &TfrmOrvedit::mnuJapaneseClick, true, true),
           b.Item("mnuChangeLine",
                  "\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xF0\x90\xAE\x8C`"
                  "\x82\xB7\x82\xE9" /* プログラムを整形する
                                      */
                  ,
                  "", &TfrmOrvedit::mnuChangeLineClick, true, true),
           b.Item("mnuEffect", "\x8C\xF8\x89\xCA\x89\xB9" /* 効果音 */, "",
                  &TfrmOrvedit::mnuEffectClick, false, true),
           MenuSeparator(),
           b.Item(
               "N35",
               "\x83Z\x83L\x83\x85\x83\x8A\x83\x65\x83\x42\x83\x8C\x83x\x83\x8B" /* セキュリティレベル
                                                                                  */
               ,
               "", nullptr, false, true,
               {b.Item("mnuSecHigh",
                       "\x8D\x82\x82\xA2\x81i\x8A\xEB\x8C\xAF\x82\xC8\x93\xAE\x8D"
                       "\xEC\x82\xF0"
                       "\x83X\x83L\x83\x62\x83v\x81j" /* 高い（危険な動作をスキップ）
                                                       */
                       ,
                       "", &TfrmOrvedit::mnuSecHighClick, false, true),
                b.Item("mnuSecMid",
                       "\x95\x81\x92\xCA\x81i\x8A\xEB\x8C\xAF\x82\xC8\x93\xAE\x8D"
                       "\xEC\x82\xF0"
                       "\x8Cx\x8D\x90\x81j" /* 普通（危険な動作を警告） */,
                       "", &TfrmOrvedit::mnuSecMidClick, true, true),
                b.Item("mnuSecLow",
                       "\x92\xE1\x82\xA2\x81i\x8A\xEB\x8C\xAF\x82\xC8\x93\xAE"
                       "\x8D\xEC\x82\xF0"
                       "\x8Cx\x8D\x90\x82\xC8\x82\xB5\x82\xC9\x8E\xC0\x8Ds\x81"
                       "j" /* 低い（危険な動作を警告なしに実行）
                            */
                       ,
                       "", &TfrmOrvedit::mnuSecLowClick, false, true),
                MenuSeparator(),
                b.Item("mnuSecurityTool",
                       "\x83Z\x83L\x83\x85\x83\x8A\x83\x65\x83\x42\x8A\xC7\x97"
                       "\x9D\x83\x63\x81["
                       "\x83\x8B" /* セキュリティ管理ツール */,
                       "", nullptr, false, true)}),
           MenuSeparator(),
           b.Item("N46", "\x8A\xD6\x98\x41\x95t\x82\xAF" /* 関連付け */, "", nullptr, false, false,
                  {b.Item("mnuRelatedOVT",
                          "\x82\xA8\x82\xE9\x82\xCE\x82\xF1\x82\xBD\x82\xF0\x8A\xD6"
                          "\x98\x41\x95t"
                          "\x82\xAF\x82\xE9" /* おるばんたを関連付ける */,
                          "", nullptr, false, true),
                   b.Item("mnuDelRelatedOVT",
                          "\x82\xA8\x82\xE9\x82\xCE\x82\xF1\x82\xBD\x8A\xD6\x98\x41"
                          "\x95t\x82\xAF"
                          "\x89\xF0\x8F\x9C" /* おるばんた関連付け解除 */,
                          "", nullptr, false, true)}),
           b.Item("mnuInstaller",
                  "\x8A\xD6\x98\x41\x95t\x82\xAF\x81^\x83V\x83\x87\x81["
                  "\x83g\x83J\x83\x62\x83g" /* 関連付け／ショートカット
                                             */
                  ,
                  "", nullptr, false, true),
           MenuSeparator(),
           b.Item(
               "N48", "\x82\xBB\x82\xCC\x91\xBC\x82\xCC\x90\xDD\x92\xE8" /* その他の設定
                                                                          */
               ,
               "", nullptr, false, true,
               {b.Item("mnuArgDelim",
                       "\x96\xBD\x97\xDF\x91}"
                       "\x93\xFC\x8E\x9E\x81\x41\x88\xF8\x90\x94\x82\xCC\x8B\xE6"
                       "\x90\xD8\x82\xE8"
                       "\x95\xB6\x8E\x9A" /* 命令挿入時、引数の区切り文字 */,
                       "", nullptr, false, true),
                b.Item("mnuInsDropFile",
                       "\x83t\x83@"
                       "\x83\x43\x83\x8B\x83h\x83\x8D\x83\x62\x83v\x82\xC5\x93"
                       "\xE0\x97\x65\x82"
                       "\xF0\x91}\x93\xFC" /* ファイルドロップで内容を挿入 */,
                       "", &TfrmOrvedit::mnuInsDropFileClick, false, true),
                MenuSeparator(),
                b.Item("mnuUseMouseGesture",
                       "\x83}\x83\x45\x83X\x83W\x83\x46\x83X\x83`\x83\x83\x81["
                       "\x82\xF0\x8Eg\x82\xA4" /* マウスジェスチャーを使う */,
                       "", &TfrmOrvedit::mnuUseMouseGestureClick, false, false),
                b.Item(
                    "mnuNoRuntime",
                    "\x83\x89\x83\x93\x83^"
                    "\x83\x43\x83\x80\x82\xF0\x8A\xDC\x82\xDC\x82\xC8\x82\xA2"
                    "\x8E\xC0\x8Ds"
                    "\x83t\x83@\x83\x43\x83\x8B\x82\xF0\x95W\x8F\x80" /* ランタイムを含まない実行ファイルを標準
                                                                       */
                    ,
                    "", &TfrmOrvedit::mnuNoRuntimeClick, false, true),
                b.Item("mnuHelpUseTab",
                       "\x83w\x83\x8B\x83v\x82\xCC\x95\\\x8E\xA6\x82\xC9\x83^"
                       "\x83u\x82\xF0\x8Eg\x82\xA4" /* ヘルプの表示にタブを使う */
                       ,
                       "", &TfrmOrvedit::mnuHelpUseTabClick, true, true),
                b.Item("mnuDelBak",
                       "\x83G\x83\x66\x83\x42\x83^"
                       "\x8FI\x97\xB9\x8E\x9E\x82\xC9 .bak "
                       "\x83t\x83@"
                       "\x83\x43\x83\x8B\x82\xF0\x8E\xA9\x93\xAE\x8D\xED\x8F"
                       "\x9C" /* エディタ終了時に
                                 .bak
                                 ファイルを自動削除
                               */
                       ,
                       "", &TfrmOrvedit::mnuDelBakClick, true, true),
                MenuSeparator(),
                b.Item("mnuChangeCustomize",
                       "\x90\xDD\x92\xE8\x83t\x83@"
                       "\x83\x43\x83\x8B\x82\xCC\x83t\x83H\x83\x8B\x83_"
                       "\x95\xCF\x8DX" /* 設定ファイルのフォルダ変更 */,
                       "", &TfrmOrvedit::mnuChangeCustomizeClick, false, true),
                b.Item("mnuChangeDocDir",
                       "\x83}"
                       "\x83j\x83\x85\x83\x41\x83\x8B\x82\xCC\x83t\x83H\x83\x8B\x83_"
                       "\x95\xCF\x8DX" /* マニュアルのフォルダ変更 */,
                       "", &TfrmOrvedit::mnuChangeDocDirClick, false, true),
                MenuSeparator(),
                b.Item("mnuKakikake",
                       "\x8F\x91\x82\xAB\x82\xA9\x82\xAF\x8FI\x97\xB9\x82\xF0\x95"
                       "W\x8F\x80\x82"
                       "\xC9\x82\xB7\x82\xE9" /* 書きかけ終了を標準にする */,
                       "", &TfrmOrvedit::mnuKakikakeClick, false, true)})}),
      b.Item(
          "mnuHelpMenu", "\x83w\x83\x8B\x83v(&H)" /* ヘルプ(&H) */, "", nullptr, false, true,
          {b.Item("mnuHelp", "\x83w\x83\x8B\x83v(&H)" /* ヘルプ(&H) */, "F1", nullptr, false, true),
           b.Item("mnuFindManual",
                  "\x83}\x83j\x83\x85\x83\x41\x83\x8B\x8C\x9F\x8D\xF5" /* マニュアル検索 */, "",
                  nullptr, false, true),
           MenuSeparator(),
           b.Item("mnuListCommand", "\x96\xBD\x97\xDF\x88\xEA\x97\x97" /* 命令一覧 */, "Shift+F1",
                  &TfrmOrvedit::mnuListCommandClick, false, true),
           b.Item("chkHistory", "\x8DX\x90V\x97\x9A\x97\xF0" /* 更新履歴 */, "",
                  &TfrmOrvedit::chkHistoryClick, false, true),
           b.Item("mnuHelpMouseGesture",
                  "\x83}\x83\x45\x83X\x83W\x83\x46\x83X\x83`\x83\x83\x81["
                  "\x82\xCC\x91\x80\x8D\xEC" /* マウスジェスチャーの操作 */,
                  "", nullptr, false, false),
           MenuSeparator(),
           b.Item("mnuDEMO", "\x83\x66\x83\x82\x82\xF0\x8C\xA9\x82\xE9" /* デモを見る */, "",
                  nullptr, false, true),
           MenuSeparator(),
           b.Item("mnuHomePage",
                  "\x82\xA8\x82\xE9\x82\xCE\x82\xF1\x82\xBD\x82\xCC\x83z\x81["
                  "\x83\x80\x83y\x81["
                  "\x83W\x82\xD6" /* おるばんたのホームページへ */,
                  "", &TfrmOrvedit::mnuHomePageClick, false, true),
           MenuSeparator(),
           b.Item("mnuAbout",
                  "\x82\xA8\x82\xE9\x82\xCE\x82\xF1\x82\xBD\x82\xC9\x82\xC2\x82\xA2\x82"
                  "\xC4(&"
                  "A)" /* おるばんたについて(&A) */,
                  "", nullptr, false, true)})};
  PopupMenu1.roots = {
      b.Item("U2", "\x8C\xB3\x82\xC9\x96\xDF\x82\xB7(&U)" /* 元に戻す(&U) */, "",
             &TfrmOrvedit::mnuUndoClick, false, true),
      b.Item("edtRedo", "\x82\xE2\x82\xE8\x92\xBC\x82\xB7(&R)" /* やり直す(&R) */, "",
             &TfrmOrvedit::mnuRedoClick, false, true),
      MenuSeparator(),
      b.Item("X2", "\x90\xD8\x82\xE8\x8E\xE6\x82\xE8(&X)" /* 切り取り(&X) */, "",
             &TfrmOrvedit::mnuCutClick, false, true),
      b.Item("C3", "\x83R\x83s\x81[(&C)" /* コピー(&C) */, "", &TfrmOrvedit::mnuCopyClick, false,
             true),
      b.Item("P2", "\x93\\\x82\xE8\x95t\x82\xAF(&P)" /* 貼り付け(&P) */, "",
             &TfrmOrvedit::mnuPasteClick, false, true),
      MenuSeparator(),
      b.Item("A3", "\x91S\x82\xC4\x91I\x91\xF0(&A)" /* 全て選択(&A) */, "",
             &TfrmOrvedit::mnuSelectAllClick, false, true),
      MenuSeparator(),
      b.Item("popTangoDescript",
             "\x92P\x8C\xEA\x82\xCC\x90\xE0\x96\xBE\x82\xF0\x8C\xA9\x82\xE9" /* 単語の説明を見る */,
             "", nullptr, false, true),
      MenuSeparator(),
      b.Item("popArgHokan", "\x88\xF8\x90\x94\x82\xCC\x95\xE2\x8A\xAE" /* 引数の補完 */, "",
             nullptr, false, true),
      b.Item("popTangoHokan", "\x92P\x8C\xEA\x82\xCC\x95\xE2\x8A\xAE" /* 単語の補完 */, "", nullptr,
             false, true),
      MenuSeparator(),
      b.Item("N15", "\x83}\x81[\x83N\x8BL\x98^" /* マーク記録 */, "", nullptr, false, true,
             {b.Item("N18", "&1" /* &1 */, "Ctrl+Shift+1", nullptr, false, true),
              b.Item("N21", "&2" /* &2 */, "Ctrl+Shift+2", nullptr, false, true),
              b.Item("N31", "&3" /* &3 */, "Ctrl+Shift+3", nullptr, false, true),
              b.Item("N41", "&4" /* &4 */, "Ctrl+Shift+4", nullptr, false, true),
              b.Item("N51", "&5" /* &5 */, "Ctrl+Shift+5", nullptr, false, true),
              b.Item("N61", "&6" /* &6 */, "Ctrl+Shift+6", nullptr, false, true),
              b.Item("N71", "&7" /* &7 */, "Ctrl+Shift+7", nullptr, false, true),
              b.Item("N81", "&8" /* &8 */, "Ctrl+Shift+8", nullptr, false, true),
              b.Item("N91", "&9" /* &9 */, "Ctrl+Shift+9", nullptr, false, true),
              b.Item("N01", "&0" /* &0 */, "Ctrl+Shift+0", nullptr, false, true)}),
      b.Item("N16", "\x83}\x81[\x83N\x83W\x83\x83\x83\x93\x83v" /* マークジャンプ */, "", nullptr,
             false, true,
             {b.Item("N19", "&1" /* &1 */, "Ctrl+1", nullptr, false, true),
              b.Item("N22", "&2" /* &2 */, "Ctrl+2", nullptr, false, true),
              b.Item("N32", "&3" /* &3 */, "Ctrl+3", nullptr, false, true),
              b.Item("N42", "&4" /* &4 */, "Ctrl+4", nullptr, false, true),
              b.Item("N52", "&5" /* &5 */, "Ctrl+5", nullptr, false, true),
              b.Item("N62", "&6" /* &6 */, "Ctrl+6", nullptr, false, true),
              b.Item("N72", "&7" /* &7 */, "Ctrl+7", nullptr, false, true),
              b.Item("N82", "&8" /* &8 */, "Ctrl+8", nullptr, false, true),
              b.Item("N92", "&9" /* &9 */, "Ctrl+9", nullptr, false, true),
              b.Item("N02", "&0" /* &0 */, "Ctrl+0", nullptr, false, true)})};
  ToolBar = {
      b.Button("btnNew", "\x90V\x8BK\x8D\xEC\x90\xAC" /* 新規作成 */, 0, &TfrmOrvedit::mnuNewClick,
               ""),
      b.Button("btnOpen", "\x8AJ\x82\xAD" /* 開く */, 1, &TfrmOrvedit::mnuOpenClick, "popHistory"),
      b.Button("btnSave", "\x95\xDB\x91\xB6" /* 保存 */, 2, &TfrmOrvedit::mnuSaveClick, ""),
      b.Button("", "", -1, nullptr, ""),
      b.Button("btnUndo", "\x82\xE2\x82\xE8\x92\xBC\x82\xB5" /* やり直し */, 3,
               &TfrmOrvedit::mnuUndoClick, ""),
      b.Button("btnCut", "\x90\xD8\x82\xE8\x8E\xE6\x82\xE8" /* 切り取り */, 4,
               &TfrmOrvedit::mnuCutClick, ""),
      b.Button("btnCopy", "\x83R\x83s\x81[" /* コピー */, 5, &TfrmOrvedit::mnuCopyClick, ""),
      b.Button("btnPaste", "\x93\\\x95t\x82\xAF" /* 貼付け */, 6, &TfrmOrvedit::mnuPasteClick, ""),
      b.Button("", "", -1, nullptr, ""),
      b.Button("btnRun", "\x8E\xC0\x8Ds" /* 実行 */, 7, nullptr, ""),
      b.Button("btnStop", "\x92\xE2\x8E~" /* 停止 */, 8, nullptr, ""),
      b.Button("btnPause", "\x88\xEA\x8E\x9E\x92\xE2\x8E~" /* 一時停止 */, 9, nullptr, ""),
      b.Button("", "", -1, nullptr, "")};
  popHistory.roots.clear();
}

}  // namespace orv
