// The word wrap of a text label: which words go on which line within a width, in a given font.
//
//     TTF_Font* font = TTF_OpenFont("Arial Rounded MT Bold.ttf", 40);
//     for (const std::string& line : engine::wrapText(font, "Put the wood in the glass.", 300))
//         draw(line);
//     engine::Size box = engine::measureWrapped(font, text, 300); // what the label needs
#pragma once

#include "engine/Geometry.h"

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Breaks UTF-8 text into lines no wider than `maxWidth` pixels: greedily by words (a line takes
/// words while they fit), a word wider than a line split between code points, and a new line at
/// every '\n' (so "\n\n" leaves an empty line). Spaces and tabs between words count as one space
/// and none are kept at a line's ends. A `maxWidth` of 0 or less means no limit, and a null font
/// measures nothing (lines then break only at '\n'). Empty text gives no lines.
[[nodiscard]] std::vector<std::string> wrapText(TTF_Font* font, const std::string& utf8, int maxWidth);

/// The box that `wrapText` fills: the widest line's width, and the line count times the font's
/// line skip. Zero by zero for empty text.
[[nodiscard]] Size measureWrapped(TTF_Font* font, const std::string& utf8, int maxWidth);

} // namespace engine
