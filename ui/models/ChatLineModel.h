// The rows of the chat tree (ChatTree): one per chat line of the loaded log,
// in file order, its text plain. A line outside the graph's visible window
// is grey (colour value 11184810, #AAAAAA).
#pragma once

#include "model/LoadedLog.h"

#include <QAbstractListModel>
#include <QRgb>
#include <cstdint>
#include <functional>
#include <optional>

namespace osk::ui {

// A span of the event clock, both ends included.
struct TimeWindow {
    int32_t start = 0;
    int32_t end = 0;
};

class ChatLineModel : public QAbstractListModel {
    Q_OBJECT
public:
    // What the model may read: the loaded log, or null while it is in flux.
    using ReadableLog = std::function<const LoadedLog*()>;
    // The graph's visible window; none: no line is grey.
    using VisibleWindow = std::function<std::optional<TimeWindow>()>;

    static constexpr QRgb kOutsideWindow = 0xAAAAAA; // 11184810

    ChatLineModel(ReadableLog log, QObject* parent = nullptr);

    void setVisibleWindow(VisibleWindow window) { window_ = std::move(window); }

    // The rows follow the chat lines again (one reset).
    void reload();
    // No rows until thawed: the lines are being rewritten between event-loop
    // turns (an import). Both reset the model.
    void freeze();
    void thaw();

    // The chat line of a row; null for an invalid index.
    const pChatEvent* line(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<pChatEvent>* lines() const;

    ReadableLog log_;
    VisibleWindow window_;
    bool frozen_ = false;
};

} // namespace osk::ui
