// Labels with colour and bold runs: the markup, and how the runs are drawn.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace dv::test {
namespace {

// Checks rich text in two stages. ParseRichText takes out the tags it understands and returns the
// plain text with spans that index into it, which a table compares with the expected runs. The
// drawing tests put a RichText label on a canvas, run a frame and read the text commands recorded
// by the null renderer, where the runs, the bold strokes and the line breaks show. The content has
// to be set before that frame, and the commands read after it.
TEST(RichTextParseTest, TagsBecomeRunsAndTheRestIsShownAsWritten) {
    struct Run {
        std::string Text;
        bool HasColor;
        float Red;
        bool Bold;
    };
    struct Case {
        std::string Markup, Plain;
        std::vector<Run> Runs;
    };
    // Colours nest: closing the inner one returns to the outer, so "out" still has a colour, with
    // red 0. Unknown tags stay in the text and do not split a run, and empty markup gives no runs
    // at all.
    for (const Case& c : std::vector<Case>{
             {"plain", "plain", {{"plain", false, 0, false}}},
             {"a <b>bold</b> word",
              "a bold word",
              {{"a ", false, 0, false}, {"bold", false, 0, true}, {" word", false, 0, false}}},
             {"<color=#FF0000>red <b>and bold</b></color> end",
              "red and bold end",
              {{"red ", true, 1, false}, {"and bold", true, 1, true}, {" end", false, 0, false}}},
             {"<color=#00000080><color=#FF0000>in</color>out</color>",
              "inout",
              {{"in", true, 1, false}, {"out", true, 0, false}}},
             // A colour it cannot read opens nothing, so its closing tag is a stray one.
             {"1 < 2 <i>x</i> <color=red>y</color>",
              "1 < 2 <i>x</i> <color=red>y",
              {{"1 < 2 <i>x</i> <color=red>y", false, 0, false}}},
             {"<b>open to the end", "open to the end", {{"open to the end", false, 0, true}}},
             {"</b></color>stray closings", "stray closings", {{"stray closings", false, 0, false}}},
             {"cut <b", "cut <b", {{"cut <b", false, 0, false}}},
             {"", "", {}},
         }) {
        SCOPED_TRACE(c.Markup);
        const StyledText s = ParseRichText(c.Markup);
        EXPECT_EQ(s.Plain, c.Plain);
        // The loop below indexes both lists, so a differing count has to stop the test here.
        ASSERT_EQ(s.Spans.size(), c.Runs.size());
        for (std::size_t i = 0; i < c.Runs.size(); ++i) {
            // Offsets count in the plain text: in the second case the bold run starts at 2, though
            // it stands at 5 in the markup.
            EXPECT_EQ(s.Plain.substr(s.Spans[i].Offset, s.Spans[i].Length), c.Runs[i].Text);
            EXPECT_EQ(s.Spans[i].HasColor, c.Runs[i].HasColor);
            // Red in the table is only a filler for runs without a colour, so it is not compared
            // for them.
            if (c.Runs[i].HasColor) {
                EXPECT_FLOAT_EQ(s.Spans[i].SpanColor.R, c.Runs[i].Red);
            }
            EXPECT_EQ(s.Spans[i].Bold, c.Runs[i].Bold);
        }
    }
    // The last two of eight digits are the alpha: hexadecimal 80 is 128 of 255.
    EXPECT_FLOAT_EQ(ParseRichText("<color=#00000080>x</color>").Spans[0].SpanColor.A, 128.f / 255);
}

class RichTextTest : public UiTest {
protected:
    RichText* Label(const std::string& inMarkup, Vector2 inSize = {400, 100}) {
        Canvas* canvas = MakeCanvas("Canvas");
        auto* o = SceneObject::Create("Label", canvas->Owner());
        o->AddComponent<RectTransform>()->Place({0, 0}, {20, 300}, inSize, {0, 0});
        auto* label = o->AddComponent<RichText>();
        label->Content = inMarkup;
        label->FontSize = 20;
        label->Align = ETextAlign::Left;
        // Black at half alpha, so red in a command can only come from a colour tag, while the 0.5
        // shows that the label's own alpha was kept.
        label->Tint = {0, 0, 0, 0.5f};
        return label;
    }
    std::vector<NullRenderer::Command> Texts() const {
        std::vector<NullRenderer::Command> out;
        for (const auto& c : Null.Commands())
            if (c.Kind == NullRenderer::EKind::Text) out.push_back(c);
        return out;
    }
};

TEST_F(RichTextTest, RunsAreDrawnSideBySideInTheirColoursAndBoldTwice) {
    Label("Sold <b>1.2K</b> by <color=#FF0000>the elevator</color>");
    Frames(1);
    const auto texts = Texts();
    // Four runs on one line, the bold one drawn twice, make five commands.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].Text, "Sold ");
    EXPECT_EQ(texts[1].Text, "1.2K");
    EXPECT_EQ(texts[2].Text, "1.2K");
    EXPECT_EQ(texts[3].Text, " by ");
    EXPECT_EQ(texts[4].Text, "the elevator");
    EXPECT_FLOAT_EQ(texts[0].Area.X, 20);
    const float sold = ApproximateTextSize("Sold ", 20).X;
    EXPECT_FLOAT_EQ(texts[1].Area.X, std::round(20 + sold));
    EXPECT_FLOAT_EQ(texts[2].Area.X, texts[1].Area.X + 1);  // the second stroke of bold
    EXPECT_FLOAT_EQ(texts[0].Tint.R, 0);
    EXPECT_FLOAT_EQ(texts[0].Tint.A, 0.5f);
    EXPECT_FLOAT_EQ(texts[4].Tint.R, 1);
    EXPECT_FLOAT_EQ(texts[4].Tint.A, 0.5f);  // the label's alpha still applies
    for (const auto& t : texts) EXPECT_FLOAT_EQ(t.Area.Y, texts[0].Area.Y);
}

TEST_F(RichTextTest, ARunThatWrapsKeepsItsStyleOnTheNextLine) {
    // The box fits "one two" with 2 pixels to spare, so the break falls inside the red run, after
    // its first word.
    RichText* label = Label("one <color=#FF0000>two three four</color> five",
                            {ApproximateTextSize("one two", 20).X + 2, 200});
    label->Wrap = true;
    Frames(1);
    const auto texts = Texts();
    std::vector<std::string> red;
    float firstY = texts.front().Area.Y;
    bool redBelow = false;
    for (const auto& t : texts)
        if (t.Tint.R == 1) {
            red.push_back(t.Text);
            // Y grows upwards, so a lower line has the smaller Y.
            redBelow |= t.Area.Y < firstY;
        }
    ASSERT_GE(red.size(), 2u);  // the red run is cut by the line break
    EXPECT_TRUE(redBelow);
    std::string joined;
    for (const auto& t : texts) joined += t.Text;
    EXPECT_EQ(joined.find('<'), std::string::npos);
    EXPECT_NE(joined.find("five"), std::string::npos);
}

TEST_F(RichTextTest, TheTagsTakeNoRoom) {
    RichText* label = Label("<b><color=#FFFFFF>12345</color></b>");
    EXPECT_FLOAT_EQ(label->PreferredSize().X, ApproximateTextSize("12345", 20).X);
    label->BestFit = true;
    label->MinFontSize = 8;
    // Sixty glyphs of 0.55 em at 20 pixels need 660 pixels, more than the 400 of the box, so the
    // size has to come down.
    label->Content = "<b>" + std::string(60, 'W') + "</b>";
    Frames(1);
    const auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_LT(texts[0].PixelSize, 20);  // shrunk for the plain text's width, not the markup's
    EXPECT_GE(texts[0].PixelSize, 8);
}

}  // namespace
}  // namespace dv::test
