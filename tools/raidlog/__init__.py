"""Synthetic raid-night combat logs: a small discrete-event simulation of a
raid that writes the game's combat-log lines, a chat log and a Transcriptor
saved-variables file. Every random choice comes from generators seeded by the
caller, so one seed always gives the same bytes."""
