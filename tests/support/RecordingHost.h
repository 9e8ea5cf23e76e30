// A host for tests: records every status, progress, message and question,
// and answers questions and input boxes from a script.
#pragma once

#include "model/Host.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace osk::test {

// Keeps what the code under test sends to its host in public containers, and answers its dialogs
// from queues that the test fills beforehand, so no dialog waits for a user. Calls that ask
// something note their text or path where a list exists for it, then take the next entry of their
// queue through pop. Replies are matched to calls by order alone, so a test must queue them in the
// order in which the dialogs will open. The pump callback is the way to act in the middle of a
// running operation, since it receives this object and may change its queues or its interrupt
// flag.
class RecordingHost : public Host {
public:
    struct Progress {
        int64_t min, max, position;
    };

    std::vector<std::pair<StatusPanel, std::string>> statuses;
    std::vector<Progress> progress;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> inputPrompts;
    std::vector<std::string> saveProposals; // the proposed names of the save dialogs
    std::vector<std::string> openedAddresses;
    std::vector<std::string> trashed;
    std::vector<std::string> openDirectories; // where chooseOpenFileIn started
    // Holds the latest text only; each new call replaces it.
    std::string clipboard;
    int pumps = 0;

    // Scripted answers, used front first; an empty script answers No / cancel.
    std::deque<bool> answers;
    std::deque<std::optional<std::string>> inputs;
    // One queue serves the open, save and folder dialogs alike. With {"a.txt", nullopt}, the first
    // dialog of whichever sort returns a.txt, the second is cancelled by its entry, and the third
    // is cancelled because the queue is empty.
    std::deque<std::optional<std::string>> files;
    std::vector<std::string> runningProcesses;
    // Called at every pump; lets a test press Esc or grow a file mid-load.
    std::function<void(RecordingHost&)> onPump;
    // Stays set across queries until clearInterrupt resets it or the test does.
    bool interrupt = false;

    void setStatus(StatusPanel panel, std::string_view text) override {
        statuses.emplace_back(panel, std::string(text));
    }
    void setProgress(int64_t min, int64_t max, int64_t position) override {
        progress.push_back({min, max, position});
    }
    void pump() override {
        ++pumps;
        // The count is raised first, so the callback sees pumps == 1 on the first call.
        if (onPump) onPump(*this);
    }
    bool interruptRequested() const override { return interrupt; }
    void clearInterrupt() override { interrupt = false; }
    void message(std::string_view text) override { messages.emplace_back(text); }
    bool question(std::string_view text) override {
        questions.emplace_back(text);
        return pop(answers, false);
    }
    std::optional<std::string> inputBox(std::string_view, std::string_view prompt,
                                        std::string_view) override {
        inputPrompts.emplace_back(prompt);
        return pop(inputs, std::optional<std::string>());
    }
    std::optional<std::string> chooseOpenFile(std::string_view, std::string_view) override {
        return pop(files, std::optional<std::string>());
    }
    std::optional<std::string> chooseOpenFileIn(std::string_view caption, std::string_view filter,
                                                std::string_view directory) override {
        openDirectories.emplace_back(directory);
        // Delegating takes exactly one entry from files.
        return chooseOpenFile(caption, filter);
    }
    std::optional<std::string> chooseSaveFile(std::string_view, std::string_view proposed,
                                              std::string_view) override {
        saveProposals.emplace_back(proposed);
        return pop(files, std::optional<std::string>());
    }
    std::optional<std::string> chooseFolder(std::string_view, std::string_view) override {
        return pop(files, std::optional<std::string>());
    }
    bool isProcessRunning(std::string_view exe) override {
        for (const auto& p : runningProcesses)
            if (p == exe) return true;
        return false;
    }
    void openAddress(std::string_view url) override { openedAddresses.emplace_back(url); }
    bool moveToTrash(const std::string& path) override {
        // The file itself stays on disk, although success is reported.
        trashed.push_back(path);
        return true;
    }
    void setClipboardText(std::string_view text) override { clipboard = text; }

private:
    // Removes the entry it returns, so each scripted reply is used once; an empty queue yields the
    // fallback and stays empty.
    template <class T> static T pop(std::deque<T>& q, T fallback) {
        if (q.empty()) return fallback;
        T v = std::move(q.front());
        q.pop_front();
        return v;
    }
};

} // namespace osk::test
