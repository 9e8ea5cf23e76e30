// The application's style with the hint timing of the window: hints show
// after 500 ms and stay up to 30 s.
#pragma once

#include <QProxyStyle>

namespace osk::ui {

class HintTimingStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    static constexpr int kHintPauseMs = 500;
    static constexpr int kHintHidePauseMs = 30000;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return kHintPauseMs;
        if (hint == SH_ToolTip_FallAsleepDelay) return kHintHidePauseMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace osk::ui
