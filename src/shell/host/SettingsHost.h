#pragma once

// The folders-and-settings role of the main window: where the program is and writes, the
// tool tabs' files, the open settings file, the web addresses and the options.

#include <string>

#include "shell/host/Options.h"
#include "shell/host/ToolFiles.h"
#include "shell/host/WebAddresses.h"

namespace orv {

class TIniFileEx;

class TSettingsHost {
 public:
  virtual ~TSettingsHost() = default;

  virtual const std::string& AppPath() const = 0;   // the program's folder, with delimiter
  virtual const std::string& DataPath() const = 0;  // where the program writes its files
  virtual const TToolFiles& ToolFiles() const = 0;
  // The open settings file (other windows keep their place there); null before start-up.
  virtual TIniFileEx* SettingsFile() = 0;
  virtual const TWebAddresses& WebAddresses() const = 0;
  virtual TOptions& Options() = 0;
  virtual const TOptions& Options() const = 0;
};

}  // namespace orv
