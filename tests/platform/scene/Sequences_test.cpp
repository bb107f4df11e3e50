// Timed sequences: the first step runs at once, waits follow game time, and a sequence ends
// with its object.
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace testing_support;

namespace {

// Follows the marks that Sequencer's blink leaves as it passes its two waits. Starting it runs the
// code up to the first wait inside the call, and later frames resume the rest.
TEST(Sequences, FirstStepAtOnceThenWaitThenNextFrame) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"fx","components":[{"type":"Sequencer","waitSeconds":0.1}]}]})").ok);
    Sequencer* s = w.scene().findComponent<Sequencer>();
    ASSERT_TRUE(s->startSequence("blink"));
    EXPECT_EQ(s->marks, (std::vector<std::string>{"start"}));
    w.frame(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(s->marks.size(), 1u);
    w.frame(1);  // 6/60 s = 0.1 s
    EXPECT_EQ(s->marks.size(), 2u);
    w.frame(1);
    EXPECT_EQ(s->marks.size(), 3u);
    EXPECT_EQ(s->runningSequences(), 0u);
    // A name that no sequence was registered under is refused with false.
    EXPECT_FALSE(s->startSequence("nothing"));
}

TEST(Sequences, EndWithTheirObject) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"fx","components":[{"type":"Sequencer","waitSeconds":1}]}]})").ok);
    Sequencer* s = w.scene().findComponent<Sequencer>();
    // This form takes the sequence object itself instead of a name, and a component may run
    // several at once.
    s->startSequence(s->blink());
    s->startSequence(s->blink());
    EXPECT_EQ(s->runningSequences(), 2u);
    s->object().destroy();
    w.frame(120);  // nothing resumes into the destroyed component
    EXPECT_EQ(w.scene().findComponent<Sequencer>(), nullptr);
}

TEST(Sequences, StopEndsThemAtOnce) {
    TestWorld w;
    ASSERT_TRUE(w.load(R"({"objects":[{"name":"fx","components":[{"type":"Sequencer","waitSeconds":0}]}]})").ok);
    Sequencer* s = w.scene().findComponent<Sequencer>();
    s->startSequence(s->blink());
    // Even a wait of 0 seconds suspends, so stopping here leaves just the first mark.
    s->stopSequences();
    w.frame(3);
    EXPECT_EQ(s->marks, (std::vector<std::string>{"start"}));
}

}  // namespace
