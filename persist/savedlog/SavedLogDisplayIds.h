// Values kept by display id while a saved log is read. Ids of files we
// write are dense (1 up to the number of instances), so they live in a table
// that grows in steps of 4096 slots; ids far beyond any such table, which
// only a damaged file has, go to a map, so no id makes it allocate without
// bound.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace osk {

template <class T> class DisplayIdTable {
public:
    // False when the id is below 1 or already present.
    bool insert(int32_t id, T value) {
        if (id < 1 || contains(id)) return false;
        if (id < kDenseLimit) {
            if (size_t(id) >= present_.size()) {
                const size_t size = std::min<size_t>(size_t(id) + kGrowStep, kDenseLimit);
                present_.resize(size, 0);
                values_.resize(size);
            }
            present_[size_t(id)] = 1;
            values_[size_t(id)] = value;
        } else {
            sparse_.emplace(id, value);
        }
        if (id > highest_) highest_ = id;
        return true;
    }

    bool contains(int32_t id) const {
        if (id < 1) return false;
        if (id < kDenseLimit) return size_t(id) < present_.size() && present_[size_t(id)];
        return sparse_.count(id) != 0;
    }

    // The value of an id that is present; T{} otherwise.
    T get(int32_t id) const {
        if (id < 1) return T{};
        if (id < kDenseLimit) return size_t(id) < present_.size() ? values_[size_t(id)] : T{};
        const auto it = sparse_.find(id);
        return it == sparse_.end() ? T{} : it->second;
    }

    int32_t highest() const { return highest_; }

private:
    static constexpr int32_t kGrowStep = 4096;
    static constexpr int32_t kDenseLimit = 1 << 20;

    std::vector<uint8_t> present_;
    std::vector<T> values_;
    std::unordered_map<int32_t, T> sparse_;
    int32_t highest_ = 0;
};

} // namespace osk
