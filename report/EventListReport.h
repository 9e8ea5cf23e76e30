// What `osk list` prints: the status text, the focused row and one line per
// row (event index, colour and the nine cell texts), readable or as one
// JSON document.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

namespace osk {

struct EventListRows;
struct LoadedLog;

// Readable: "status: ...", "focus row: N" (or "none"), a line of column
// captions, then per row the event index, "#RRGGBB" and the cells, separated
// by tabs. JSON: {"status": "...", "focusRow": r|null, "rows": [{"i": n,
// "colour": "#RRGGBB", "cells": [...]}]}. The focused row is the selected
// one: its first cell is ">". Written in pieces, so a list of millions of
// rows needs no more memory than a few of them.
void printEventList(std::FILE* out, const LoadedLog& log, const EventListRows& list,
                    std::optional<int32_t> selectionStart, bool json);

} // namespace osk
