#pragma once

#include "app/command_answer.h"
#include "glyphs/font_candidate.h"

#include <QString>

#include <cstdint>
#include <vector>

// How many candidates --find-fonts lists unless told.
inline constexpr std::int64_t DefaultFontLines = 10;

// A candidate as --find-fonts prints it: its offset in hexadecimal without a
// prefix, its layout's text, its glyphs and its confidence with two decimals
// and a point in any locale, tab-separated, as --offset, --layout and --count
// take them.
QString fontLine(const FontCandidate& candidate);

// The first `lines` candidates of those found, a line each, on the standard
// output; when none was found, a note saying so on the error output, exit
// code 0.
CommandAnswer fontListing(const std::vector<FontCandidate>& found, std::int64_t lines);
