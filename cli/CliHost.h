// The host of `osk`: messages and questions go to standard error, the
// progress bar is drawn there when it is a terminal, and the 350 MiB
// question is answered by --yes.
#pragma once

#include "model/Host.h"

#include <cstdio>

namespace osk::cli {

class CliHost : public SilentHost {
public:
    // answerYes: what the yes/no questions get. progressBar: draw the bar
    // (callers pass whether standard error is a terminal).
    CliHost(bool answerYes, bool progressBar) : answerYes_(answerYes), progressBar_(progressBar) {}
    ~CliHost() override { endProgress(); }

    void setProgress(int64_t min, int64_t max, int64_t position) override;
    void message(std::string_view text) override;
    bool question(std::string_view text) override;
    bool isProcessRunning(std::string_view exeName) override;

    // Clears the bar's line so that later output starts on a clean line.
    void endProgress();
    // True once a message was shown or a question refused: core said why
    // it did not load something.
    bool explained() const { return explained_; }

private:
    bool answerYes_;
    bool progressBar_;
    bool explained_ = false;
    int shownPercent_ = -1;
};

} // namespace osk::cli
