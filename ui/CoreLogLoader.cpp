// The loader over core's load operation. Core's reader is not part of this
// build yet: until it is, a load reads nothing and says so in the status bar.
#include "ui/LogLoader.h"

namespace osk::ui {
namespace {

constexpr const char* kNotAvailable = "Reading logs is not available yet";

class CoreLogLoader final : public LogLoader {
public:
    LoadOutcome loadFile(Host& host, AppContext&, const LoadRequest&) override {
        return notAvailable(host);
    }
    LoadOutcome liveUpdate(Host& host, AppContext&, const LoadRequest&) override {
        return notAvailable(host);
    }

private:
    static LoadOutcome notAvailable(Host& host) {
        host.setStatus(1, kNotAvailable);
        LoadOutcome out;
        out.available = false;
        return out;
    }
};

} // namespace

std::unique_ptr<LogLoader> makeCoreLogLoader() {
    return std::make_unique<CoreLogLoader>();
}

} // namespace osk::ui
