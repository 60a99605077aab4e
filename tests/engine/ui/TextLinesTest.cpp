// Where labels break their lines, measured by the null backend (0.55 em for ASCII,
// 1 em for anything wider), so every width below is exact.
#include "engine/ui/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"

namespace dv::test {
namespace {

struct BreakCase {
    const char* Name;
    std::string Text;
    float MaxWidth;  // at 20 pixels: 11 per ASCII glyph, 20 per wider one
    std::vector<std::string> Lines;
};

TEST(TextLinesTest, LinesBreakAtSpacesAroundCjkAndInsideWordsTooLong) {
    const BreakCase cases[] = {
        {"English in a narrow box", "The mine never sleeps", 100, {"The mine", "never", "sleeps"}},
        {"Portuguese: accented letters are wider, not split", "Minério de ouro", 100, {"Minério", "de ouro"}},
        // Hangul breaks at spaces only: "광석을 모" would fit the first line if it broke anywhere.
        {"Korean at its spaces", "광석을 모두 팔았습니다", 100, {"광석을", "모두", "팔았습니다"}},
        {"Japanese between characters", "鉱石をすべて売りました", 100, {"鉱石をすべ", "て売りまし", "た"}},
        {"a full stop stays with the character before", "売りました。", 100, {"売りまし", "た。"}},
        {"brackets stay with what they enclose", "金を「二倍」", 60, {"金を", "「二", "倍」"}},
        {"Japanese then English", "金は gold です", 80, {"金は", "gold で", "す"}},
        {"a word wider than the box", "A Supercalifragilistic", 100, {"A", "Supercali", "fragilist", "ic"}},
        {"a Korean word wider than the box", "가나다라마바사", 50, {"가나", "다라", "마바", "사"}},
        {"a mark stays on its letter", "cafe\xcc\x81s", 33, {"caf", "e\xcc\x81", "s"}},
        {"a box narrower than one glyph", "abc", 5, {"a", "b", "c"}},
        {"spaces where a line wraps are dropped", "aa    bb  ", 30, {"aa", "bb"}},
        {"leading spaces are kept", "  ab", 100, {"  ab"}},
        {"newlines are kept", "one two three\n\nfour", 80, {"one two", "three", "", "four"}},
        {"width 0 breaks only at newlines", "one two three  \nfour", 0, {"one two three  ", "four"}},
        {"no text", "", 100, {""}},
        {"broken UTF-8 breaks between bytes", "ab\xe3\x81", 15, {"a", "b", "\xe3", "\x81"}},
    };
    NullRenderer null;
    std::vector<TextLine> lines;
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.Name);
        BreakTextLines(c.Text, 20, c.MaxWidth, null, lines);
        std::vector<std::string> got;
        for (const TextLine& l : lines) {
            got.push_back(c.Text.substr(l.Offset, l.Length));
            EXPECT_FLOAT_EQ(l.Width, null.MeasureText(got.back(), 20).X) << got.back();
        }
        EXPECT_EQ(got, c.Lines);
    }
}

}  // namespace
}  // namespace dv::test
