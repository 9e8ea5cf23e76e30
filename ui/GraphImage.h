// The image control of the Graphic tab (`Imagemap`): keeps the graph's
// surface at the widget's size, has it painted from the graph state and
// shows it. While the log cannot be read (a load has it in flux) or has no
// events, it paints only the waiting state, or why the last load read no
// event.
#pragma once

#include "graph/tBitmap32.h"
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
    // Paints the graph state onto the surface (sized to the widget).
    using Painter = std::function<void(tBitmap32&)>;

    // The waiting state, on the graph's background colour FFAAAAAA.
    static constexpr const char* kWaitingText = "Waiting for datas...";
    static constexpr QRgb kWaitingBackground = 0xFFAAAAAA;

    GraphImage(ReadableLog readableLog, QWidget* parent);

    void setPainter(Painter painter) { painter_ = std::move(painter); }

    // The log can be read and has events. While it is false, paints show the
    // waiting state and input handlers must do nothing.
    bool showsLog() const;

    // Why the last load read no event; shown in the waiting state's place
    // while the log is readable and empty. Empty: the plain waiting text.
    void setNoEventText(const QString& text);
    const QString& noEventText() const { return noEventText_; }

    // The surface of the last paint.
    const tBitmap32& surface() const { return surface_; }

signals:
    // The widget took a new size: the rows it holds may change.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ReadableLog readableLog_;
    Painter painter_;
    QString noEventText_;
    tBitmap32 surface_; // reallocated only on resize
};

} // namespace osk::ui
