#include "ingest/LoadHooks.h"

namespace osk {

// Each part of the program puts its step here as it is built.
LoadHooks standardLoadHooks() {
    LoadHooks hooks;
    return hooks;
}

} // namespace osk
