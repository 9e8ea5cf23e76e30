// The line-cutting paths of this processor, for tests that check each.
#pragma once

#include "model/Kernels.h"

#include <vector>

namespace osk::test {

// The baseline path, and the faster one where the processor has it.
inline std::vector<CutPath> cutPaths() {
    std::vector<CutPath> paths = {CutPath::Baseline};
    if (hasFasterCutPath()) paths.push_back(CutPath::Best);
    return paths;
}

inline const char* cutPathName(CutPath path) {
    return path == CutPath::Baseline ? "baseline cut" : "best cut";
}

// Chooses a cut path for its lifetime.
class UsingCutPath {
public:
    explicit UsingCutPath(CutPath path) : previous_(chooseCutPath(path)) {}
    ~UsingCutPath() { chooseCutPath(previous_); }
    UsingCutPath(const UsingCutPath&) = delete;
    UsingCutPath& operator=(const UsingCutPath&) = delete;

private:
    CutPath previous_;
};

} // namespace osk::test
