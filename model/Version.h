#pragma once

namespace osk {

inline constexpr const char* kProgramName = "Ostrakon";
// The caption of the main window and the text of `osk --version`.
inline constexpr const char* kVersionText = "Ostrakon for Wow 4.2+ | " OSK_VERSION_TEXT;

} // namespace osk
