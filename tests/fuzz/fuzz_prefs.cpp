// The preferences file on hostile bytes: read as the shipped defaults and as
// the user's file; what was read, written and read again must be the same
// settings.
#include "FuzzSupport.h"

#include "model/TextCodec.h"
#include "persist/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace osk;
    const std::string input = fuzz::scratchFile("Prefs.ini");
    const std::string saved = fuzz::scratchFile("Saved.ini");
    const std::string absent = fuzz::scratchFile("absent.ini");
    fuzz::writeFile(input, fuzz::asText(data, size));
    AppContext app;

    // Single-byte text converts to UTF-8 and back unchanged.
    const std::string_view bytes = fuzz::asText(data, size);
    const std::string utf8 = cp1252ToUtf8(bytes);
    OSK_FUZZ_CHECK(isValidUtf8(utf8));
    OSK_FUZZ_CHECK(utf8ToCp1252(utf8) == std::string(bytes));
    OSK_FUZZ_CHECK(isValidUtf8(lenientUtf8(bytes)));

    rPrefs fromDefaults = initialPrefs("/program/");
    LoadPrefs(fromDefaults, input, absent, app);

    rPrefs read = initialPrefs("/program/");
    LoadPrefs(read, absent, input, app);
    OSK_FUZZ_CHECK(SavePrefs(read, saved));
    rPrefs again = initialPrefs("/program/");
    LoadPrefs(again, absent, saved, app);
    OSK_FUZZ_CHECK(again == read);
    return 0;
}
