// What `osk dispels` prints of a statistics build: the dispel overview's
// side bar and, per category, its rows in tree order, fully expanded.
#pragma once

#include <string>

namespace osk {

class JsonWriter;
class SpellRegistry;
class Statistics;

// {"sideBar": ["Overview", five item texts], "categories": [{"column",
// "caption", "rows": [{"level", "kind", "cells": [Unit, ##, Details]}]}]}
void writeDispels(JsonWriter& w, const Statistics& stats, const SpellRegistry& spells);
void appendDispelsText(std::string& out, const Statistics& stats, const SpellRegistry& spells);

} // namespace osk
