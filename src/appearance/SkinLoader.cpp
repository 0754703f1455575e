/*
 * Applies a named skin: reads its info, hands each icon strip to the painter, records the name in
 * the options, and redraws the tab bar.
 */
#include "appearance/SkinLoader.h"

#include "appearance/AppearanceTexts.h"
#include "appearance/SkinInfo.h"
#include "foundation/files.h"
#include "platform/Ui.h"
#include "shell/host/FeedbackHost.h"
#include "shell/host/SettingsHost.h"

namespace orv {

void TSkinLoader::LoadSkin(const std::string& name) {
  const std::string skin = name.empty() ? "default" : name;
  const std::string folder = SkinFolder(settings_.AppPath(), skin);
  const TSkinInfo info = ReadSkinInfo(folder);
  const auto replace = [&](const char* file, int size, auto replaceImages) {
    const std::string bitmap = folder + file;
    // A missing painter or strip is skipped silently; only a strip that fails to read shows a
    // message, and loading goes on to the next strip.
    if (!Painter || !FileExists(bitmap)) return;
    if (!(Painter->*replaceImages)(bitmap, size)) {
      feedback_.Services().ShowMessage(appearance_texts::kSkinUnreadable);
    }
  };
  replace("menu.bmp", info.menuSize, &TSkinPainter::ReplaceMainImages);
  replace("tab.bmp", info.tabSize, &TSkinPainter::ReplaceToolTabImages);
  // Stored even when strips failed or no painter is attached.
  settings_.Options().skinName = skin;
  if (Painter) Painter->RedrawTabBar();
}

}  // namespace orv
