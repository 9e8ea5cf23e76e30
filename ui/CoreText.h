// Core's texts as Qt strings: UTF-8 byte ranges, not always followed by a
// null byte (views into tables and events).
#pragma once

#include <QString>
#include <string_view>

namespace osk::ui {

inline QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace osk::ui
