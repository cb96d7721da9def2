/*
 * Checks the highlighter's style attributes. A subscriber hears of a change only when a value
 * really changes, one attribute can be copied onto another, and the SQS and OFP tokenisers map
 * their tokens and editor roles onto their attribute lists, with null where no style applies.
 */
#include <gtest/gtest.h>

#include "SynHighlighterOFP.h"
#include "SynHighlighterSQS.h"

namespace {

TEST(Attributes, ChangesAreAnnouncedOnceAndOnlyWhenSomethingChanged) {
    TCommandWordTable words;
    TSynSQSSyn h(words);
    TSynHighlighterAttributes &comment = *h.CommentAttri;
    int calls = 0;
    // The returned id is what Unsubscribe later takes to stop the callbacks.
    const int id = comment.Subscribe([&] { ++calls; });
    comment.SetForeground(clRed);
    comment.SetForeground(clRed);
    // Bits outside the known styles are dropped, so only fsBold remains; this is the second
    // announced change.
    comment.SetStyle(fsBold | 0x30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(comment.Style(), fsBold);

    TSynOFPSyn ofp;
    // Assign copies the colours but keeps the target's own name.
    ofp.StringAttri->Assign(comment);
    EXPECT_EQ(ofp.StringAttri->Foreground(), clRed);
    EXPECT_EQ(ofp.StringAttri->Name(), "String");

    comment.Unsubscribe(id);
    comment.SetBackground(RGBColor(1, 2, 3));
    EXPECT_EQ(calls, 2);
    // RGBColor puts red in the lowest byte, so (1, 2, 3) reads as 0x00030201.
    EXPECT_EQ(comment.Background(), 0x00030201u);
}

TEST(Attributes, StylesOfTokensAndRoles) {
    TCommandWordTable words;
    TSynSQSSyn sqs(words);
    EXPECT_EQ(sqs.Attributes().size(), 10u);
    EXPECT_EQ(sqs.AttributeNamed("Label"), sqs.LabelAttri);
    sqs.StartLine("a");
    EXPECT_EQ(sqs.TokenStyle(), sqs.InvalidAttri);  // a plain word looks like ordinary text
    sqs.NextToken();
    EXPECT_EQ(sqs.TokenStyle(), nullptr);  // the end of the line has no style
    EXPECT_EQ(sqs.DefaultStyle(drComment), sqs.CommentAttri);
    EXPECT_EQ(sqs.DefaultStyle(5), nullptr);

    TSynOFPSyn ofp;
    EXPECT_EQ(ofp.Attributes().size(), 6u);
    EXPECT_EQ(ofp.DefaultStyle(drComment), nullptr);
    EXPECT_EQ(ofp.DefaultStyle(drKeyword), ofp.KeyAttri);
    EXPECT_EQ(TSynCustomHighlighter::LanguageName(), "OFP - KREL / SQS");
}

}  // namespace
