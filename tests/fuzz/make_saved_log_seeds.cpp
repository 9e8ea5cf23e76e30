// Writes the seed inputs of fuzz_saved_log into a directory: a saved log of
// a small combat log as a whole file and as a bare payload.
#include "model/AppContext.h"
#include "model/EventKinds.h"
#include "model/Host.h"
#include "model/LoadedLog.h"
#include "model/Tokenizer.h"
#include "persist/savedlog/SavedLog.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The timestamps carry no year, and the same unit ids recur, so later lines refer to units met
// earlier. Each line is a different event kind, including two whose source is nil.
const char* const kLines[] = {
    "7/30 21:04:35.123  SPELL_AURA_APPLIED,0x0400000004941D09,\"Bram\",0x514,0x0,"
    "0x0400000004941D08,\"Aria\",0x514,0x1,17,\"Power Word: Shield\",0x2,BUFF,8000",
    "7/30 21:04:36.000  SPELL_DAMAGE,0x0400000004941D08,\"Aria\",0x514,0x1,"
    "0xF13000CCB9001234,\"Ragnaros\",0xa48,0x80,133,\"Fireball\",0x4,1000,0,4,0,0,50,1,nil,nil",
    "7/30 21:04:37.000  SPELL_SUMMON,0x0400000004941D08,\"Aria\",0x514,0x0,"
    "0xF140001234000042,\"Wolf\",0x1114,0x0,883,\"Call Pet\",0x1",
    "7/30 21:04:40.000  SPELL_DISPEL,0x0400000004941D09,\"Bram\",0x514,0x0,"
    "0xF13000CCB9001234,\"Ragnaros\",0xa48,0x80,527,\"Dispel Magic\",0x2,20000,\"Burning\",0x4,"
    "BUFF",
    "7/30 21:04:41.000  ENVIRONMENTAL_DAMAGE,0x0000000000000000,nil,0x80000000,0x80000000,"
    "0x0400000004941D08,\"Aria\",0x514,0x1,FALLING,1200,1",
    "7/30 21:04:45.000  UNIT_DIED,0x0000000000000000,nil,0x80000000,0x80000000,"
    "0xF13000CCB9001234,\"Ragnaros\",0xa48,0x80",
};

// The mode byte goes first because fuzz_saved_log picks its path by that byte's lowest bit: 0
// marks a whole file, 1 a bare payload to be packed.
bool writeBytes(const std::string& path, char mode, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.put(mode);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers the
    // steps above.
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_saved_log_seeds DIR\n");
        return 1;
    }
    const std::string dir = std::string(argv[1]) + "/";
    osk::AppContext app;
    // The year has to be supplied here, since the lines give only month and day.
    app.year = 2011;
    auto log = std::make_unique<osk::LoadedLog>();
    osk::LineParser parser;
    // One parser takes the lines in order and fills the log; the status of each line is dropped.
    for (const char* line : kLines) (void)parser.parseLine(line, *log, app);
    // The owner link is set directly on the units: the wolf gets Aria. This relies on the summon
    // line naming both source and destination.
    for (osk::pEvent& e : log->events)
        if (e.kind == osk::EventKind::SPELL_SUMMON) e.dest->owner = e.source;
    log->chatLines = {{3600, "[Raid] Aria: go"}};

    osk::SilentHost host;
    const std::string file = dir + "sample.osk";
    // The packer writes to a path, so the bytes are read back from the file it made.
    if (!osk::PackSavedLog(file, "seed", true, *log, {}, app, host)) return 1;
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    // Unpacking yields the inflated payload without the header, which is the form the odd mode
    // expects.
    osk::UnpackedSavedLog unpacked;
    if (osk::unpackSavedLogBytes(bytes, unpacked) != osk::UnpackStatus::Ready) return 1;
    // The packed file is only an intermediate; its bytes live on in memory and go out again behind
    // a mode byte.
    std::remove(file.c_str());
    // If the first write fails, the second is not tried and the exit code is 1.
    return writeBytes(dir + "file", 0, bytes) && writeBytes(dir + "payload", 1, unpacked.payload)
               ? 0
               : 1;
}
