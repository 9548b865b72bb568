#pragma once

#include "framework/log_utils.h"

namespace gallop::framework::testing {

// Switches the game's logging off while it lives: whole simulated matches log every throw.
class QuietLog {
  public:
    QuietLog() : wasEnabled(LogUtils::IsEnabled()) { LogUtils::EnableLog(false); }
    ~QuietLog() { LogUtils::EnableLog(wasEnabled); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

  private:
    bool wasEnabled;
};

}  // namespace gallop::framework::testing
