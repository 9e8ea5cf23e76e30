// The image control of the Graphic tab (`Imagemap`). Until the timeline is
// drawn here it paints the waiting state, or one line about the loaded log,
// or why the last load read no event.
#pragma once

#include "model/LoadedLog.h"

#include <QWidget>
#include <functional>

namespace osk::ui {

class GraphImage : public QWidget {
    Q_OBJECT
public:
    // What the graph may read: the loaded log, or null while a load has it
    // in flux. The widget reads the log only through it, at every paint.
    using ReadableLog = std::function<const LoadedLog*()>;

    // The waiting state, on the graph's background colour FFAAAAAA.
    static constexpr const char* kWaitingText = "Waiting for datas...";
    static constexpr QRgb kWaitingBackground = 0xFFAAAAAA;

    GraphImage(ReadableLog readableLog, QWidget* parent);

    // The log can be read and has events. While it is false, paints show the
    // waiting state and input handlers must do nothing.
    bool showsLog() const;

    // Why the last load read no event; shown in the waiting state's place
    // while the log is readable and empty. Empty: the plain waiting text.
    void setNoEventText(const QString& text);
    const QString& noEventText() const { return noEventText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintWaiting(QPainter& painter, const QString& text);
    void paintSummary(QPainter& painter, const LoadedLog& log);

    ReadableLog readableLog_;
    QString noEventText_;
};

} // namespace osk::ui
