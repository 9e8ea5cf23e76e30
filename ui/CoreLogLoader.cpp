// The loader over core's load operation: the load dispatcher with the
// standard hooks, which end the analysis with the window's first view.
#include "app/LoadDispatcher.h"
#include "ui/LogLoader.h"

#include <cassert>
#include <optional>

namespace osk::ui {
namespace {

class CoreLogLoader final : public LogLoader {
public:
    explicit CoreLogLoader(ReaderSettings settings) : settings_(settings) {}

    void attach(const LoadTarget& target) override {
        assert(!target_ && "a loader serves one window");
        target_.emplace(target);
        LoadHooks hooks =
            standardLoadHooks(target.ctx, target.host, target.setup, target.prepareView);
        dispatcher_.emplace(target.ctx, target.host, target.log, target.setup.prefs.liveLogPath,
                            std::move(hooks), &target.view, settings_);
    }

    void loadFile(const LoadRequest& request) override {
        // Kept by the dispatcher when it clears the log.
        target_->log.load.dropFailedCasts = target_->setup.prefs.noSpellFailed;
        dispatcher_->loadFile(request.path, request.selectionCode, request.batch);
    }

    void liveUpdate(const std::string& path) override { dispatcher_->liveUpdate(path); }

    const LoadSummary& lastSummary() const override { return dispatcher_->lastSummary(); }

    std::string noEventReason(bool explained) const override {
        return dispatcher_->noEventReason(explained);
    }

private:
    ReaderSettings settings_;
    std::optional<LoadTarget> target_;
    std::optional<LoadDispatcher> dispatcher_;
};

} // namespace

std::unique_ptr<LogLoader> makeCoreLogLoader(ReaderSettings settings) {
    return std::make_unique<CoreLogLoader>(settings);
}

} // namespace osk::ui
