// The loader over core's load operation: the load dispatcher with the
// standard hooks, and the analysis driver fed with what the window knows
// (summon rules, the unit tree option, its share of the first view).
#include "analysis/AnalysisDriver.h"
#include "ingest/LoadDispatcher.h"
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
        LoadHooks hooks = standardLoadHooks();
        hooks.runAnalysis = [this](LoadedLog& log, std::string_view code, bool batch) {
            analyse(log, code, batch);
        };
        dispatcher_.emplace(target.ctx, target.host, target.log, target.prefs.liveLogPath,
                            std::move(hooks), &target.view, settings_);
    }

    void loadFile(const LoadRequest& request) override {
        // Kept by the dispatcher when it clears the log.
        target_->log.load.dropFailedCasts = target_->prefs.noSpellFailed;
        dispatcher_->loadFile(request.path, request.selectionCode, request.batch);
    }

    void liveUpdate(const std::string& path) override { dispatcher_->liveUpdate(path); }

    const LoadSummary& lastSummary() const override { return dispatcher_->lastSummary(); }

private:
    void analyse(LoadedLog& log, std::string_view code, bool batch) {
        AnalysisInputs in;
        in.selectCode = std::string(code);
        in.batch = batch;
        in.summonRules = target_->summonRules;
        in.hideExternalPlayers = target_->prefs.GfxNoExternal;
        in.totalTimeMs = &log.load.totalTimeMs;
        in.prepareView = target_->prepareView;
        runAnalysis(log, target_->ctx, target_->host, in);
    }

    ReaderSettings settings_;
    std::optional<LoadTarget> target_;
    std::optional<LoadDispatcher> dispatcher_;
};

} // namespace

std::unique_ptr<LogLoader> makeCoreLogLoader(ReaderSettings settings) {
    return std::make_unique<CoreLogLoader>(settings);
}

} // namespace osk::ui
