// Greedy word wrap for labels, measured with the font that draws them.
#include "engine/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (font == nullptr || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Bytes in the UTF-8 sequence that starts with `lead`; a stray or invalid byte stands alone so
// that broken text still wraps instead of looping.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// A word wider than a line goes out in pieces that fit, each at least one code point (a line
// narrower than one glyph must still make progress). The last piece is returned so that the
// next word may join it.
std::string breakWord(TTF_Font* font, const std::string& word, int maxWidth,
                      std::vector<std::string>& lines) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string grown = piece + word.substr(i, n);
        if (!piece.empty() && widthOf(font, grown) > maxWidth) {
            lines.push_back(std::move(piece));
            piece = word.substr(i, n);
        } else {
            piece = std::move(grown);
        }
        i += n;
    }
    return piece;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

void wrapParagraph(TTF_Font* font, const std::string& text, std::size_t begin, std::size_t end, int maxWidth,
                   std::vector<std::string>& lines) {
    std::string line;
    for (std::size_t pos = begin; pos < end;) {
        if (isSpace(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t stop = pos;
        while (stop < end && !isSpace(text[stop]))
            ++stop;
        std::string word = text.substr(pos, stop - pos);
        pos = stop;

        std::string candidate = line.empty() ? word : line + ' ' + word;
        if (maxWidth <= 0 || widthOf(font, candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line = widthOf(font, word) <= maxWidth ? std::move(word) : breakWord(font, word, maxWidth, lines);
    }
    lines.push_back(std::move(line));
}

} // namespace

std::vector<std::string> wrapText(TTF_Font* font, const std::string& utf8, int maxWidth) {
    std::vector<std::string> lines;
    if (utf8.empty()) return lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = utf8.find('\n', begin);
        const std::size_t end = newline == std::string::npos ? utf8.size() : newline;
        wrapParagraph(font, utf8, begin, end, maxWidth, lines);
        if (newline == std::string::npos) break;
        begin = newline + 1;
    }
    return lines;
}

Size measureWrapped(TTF_Font* font, const std::string& utf8, int maxWidth) {
    const std::vector<std::string> lines = wrapText(font, utf8, maxWidth);
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, widthOf(font, line));
    const int lineSkip = font == nullptr ? 0 : TTF_FontLineSkip(font);
    return {float(widest), float(lineSkip * int(lines.size()))};
}

} // namespace engine
