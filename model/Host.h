// The one way core speaks to whoever drives it: the main window, the
// command line or a test. Core never includes a window header; everything it
// needs to show or ask goes through this interface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace osk {

// The panels of the window's status bar, numbered from 0 as setStatus takes
// them.
enum class StatusPanel : uint8_t {
    spare = 0, // written by no step: the window keeps it hidden
    times = 1, // the load's times: "Estim.: %.2fs" while reading, then "Total: %.2fs"
    step = 2,  // the step under way ("Parsing events...", "Finding Boss..."), counts
               // ("FileCheck[3]") and the graph's hover texts
};

class Host {
public:
    virtual ~Host() = default;

    // Status bar text of one panel; a host without that panel ignores it.
    virtual void setStatus(StatusPanel panel, std::string_view text) = 0;
    // Progress bar: range and position; a call with max <= min hides it.
    virtual void setProgress(int64_t min, int64_t max, int64_t position) = 0;
    // Gives the message queue a turn so the window repaints and Esc can arrive.
    // Long loops call it between chunks.
    virtual void pump() = 0;
    // True once the user pressed Esc since the last clearInterrupt().
    virtual bool interruptRequested() const = 0;
    virtual void clearInterrupt() = 0;

    // Message box with an OK button.
    virtual void message(std::string_view text) = 0;
    // Yes/No question; true for Yes.
    virtual bool question(std::string_view text) = 0;
    // Input box with a caption, a prompt and a default; nullopt when cancelled.
    virtual std::optional<std::string> inputBox(std::string_view caption, std::string_view prompt,
                                                std::string_view defaultText) = 0;
    // File and folder choice; nullopt when cancelled. filter uses the
    // "Description (*.ext);;..." form.
    virtual std::optional<std::string> chooseOpenFile(std::string_view caption,
                                                      std::string_view filter) = 0;
    // The open dialog starting in `directory` (empty: where the last choice
    // was made). A host without a place to start asks chooseOpenFile.
    virtual std::optional<std::string> chooseOpenFileIn(std::string_view caption,
                                                        std::string_view filter,
                                                        std::string_view directory) {
        (void)directory;
        return chooseOpenFile(caption, filter);
    }
    virtual std::optional<std::string> chooseSaveFile(std::string_view caption,
                                                      std::string_view proposedName,
                                                      std::string_view filter) = 0;
    virtual std::optional<std::string> chooseFolder(std::string_view caption,
                                                    std::string_view start) = 0;

    // True while a process of that executable name (compared in lower case) runs.
    virtual bool isProcessRunning(std::string_view exeName) = 0;
    virtual void openAddress(std::string_view url) = 0;
    // Moves a file to the recycle bin (trash); false when that failed.
    virtual bool moveToTrash(const std::string& path) = 0;
    virtual void setClipboardText(std::string_view text) = 0;
};

// A host that shows nothing and answers every question with its default:
// No, cancel, no process. Base for the command line and for tests.
class SilentHost : public Host {
public:
    void setStatus(StatusPanel, std::string_view) override {}
    void setProgress(int64_t, int64_t, int64_t) override {}
    void pump() override {}
    bool interruptRequested() const override { return false; }
    void clearInterrupt() override {}
    void message(std::string_view) override {}
    bool question(std::string_view) override { return false; }
    std::optional<std::string> inputBox(std::string_view, std::string_view,
                                        std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseOpenFile(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseSaveFile(std::string_view, std::string_view,
                                              std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    bool isProcessRunning(std::string_view) override { return false; }
    void openAddress(std::string_view) override {}
    bool moveToTrash(const std::string&) override { return false; }
    void setClipboardText(std::string_view) override {}
};

} // namespace osk
