// The analytics reporter: one record per start, repeated identical finished reports collapsed into
// one record with a count, and a file that holds whole lines only.
#include "platform/services/Analytics.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/store/TempFolder.h"

namespace platform {
namespace {

using testing_support::TempFolder;

// Opens the file afresh on each call, so it shows only what has reached the disk, not what the
// reporter still holds. A file that cannot be opened gives an empty string, the same as an empty
// file.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Expected records are compared as JSON objects, where key order does not count. The file checks
// compare raw text, so they also pin the order: event first, then any details, score, and count
// last.
nlohmann::json started(const std::string& label) { return {{"event", "level_started"}, {"label", label}}; }
nlohmann::json finished(int score, int count) {
    return {{"event", "level_finished"}, {"score", score}, {"count", count}};
}

TEST(Analytics, RepeatedFinishedReportsCollapseAndStartsAreEachRecorded) {
    TempFolder folder;
    {
        // The inner scope matters: its end destroys the reporter, which must write the record
        // still open. The second file check therefore finds a sixth line without any flush.
        Analytics analytics(folder.path());
        analytics.levelStarted("Level 18");
        for (int frame = 0; frame < 3; ++frame) analytics.levelFinished(2);
        // Closes the score 2 record at count 3, so its line can be written with a final count.
        analytics.levelFinished(3);  // another score: a new record
        analytics.levelStarted("Level 19");
        analytics.levelStarted("Level 19");  // starts never collapse
        analytics.levelFinished(3);          // a start in between: a new record
        analytics.levelFinished(3);
        // The list already includes the open record with its running count, here score 3 with
        // count 2.
        EXPECT_EQ(analytics.records(), (std::vector<nlohmann::json>{started("Level 18"), finished(2, 3),
                                                                    finished(3, 1), started("Level 19"),
                                                                    started("Level 19"), finished(3, 2)}));
        // The open record is not in the file yet; every closed one is, as a whole line.
        EXPECT_EQ(fileText(analytics.filePath()),
                  "{\"event\":\"level_started\",\"label\":\"Level 18\"}\n"
                  "{\"event\":\"level_finished\",\"score\":2,\"count\":3}\n"
                  "{\"event\":\"level_finished\",\"score\":3,\"count\":1}\n"
                  "{\"event\":\"level_started\",\"label\":\"Level 19\"}\n"
                  "{\"event\":\"level_started\",\"label\":\"Level 19\"}\n");
    }
    EXPECT_EQ(fileText(folder.file("analytics.jsonl")),
              "{\"event\":\"level_started\",\"label\":\"Level 18\"}\n"
              "{\"event\":\"level_finished\",\"score\":2,\"count\":3}\n"
              "{\"event\":\"level_finished\",\"score\":3,\"count\":1}\n"
              "{\"event\":\"level_started\",\"label\":\"Level 19\"}\n"
              "{\"event\":\"level_started\",\"label\":\"Level 19\"}\n"
              "{\"event\":\"level_finished\",\"score\":3,\"count\":2}\n");
}

TEST(Analytics, FinishedDetailsGoWithTheScoreAndOnlyTheSameDetailsCollapse) {
    TempFolder folder;
    Analytics analytics(folder.path());
    // The keys are given as end, on, frame but expected in the file as end, frame, on, because
    // nlohmann::json keeps object keys sorted.
    const nlohmann::json died = {{"end", "died"}, {"on", "Spikes"}, {"frame", 141}};
    const nlohmann::json nest = {{"end", "nest"}, {"frame", 90}};
    analytics.levelFinished(0, died);
    analytics.levelFinished(0, died);
    analytics.levelFinished(0, nest);  // the same score, another end: a record of its own
    // The passed score of 3 is dropped and 0 stays. No details remain, so this differs from the
    // nest record and starts a third one.
    analytics.levelFinished(0, {{"score", 3}});  // a detail never replaces the score
    analytics.flush();
    EXPECT_EQ(fileText(analytics.filePath()),
              "{\"event\":\"level_finished\",\"end\":\"died\",\"frame\":141,\"on\":\"Spikes\",\"score\":0,\"count\":2}\n"
              "{\"event\":\"level_finished\",\"end\":\"nest\",\"frame\":90,\"score\":0,\"count\":1}\n"
              "{\"event\":\"level_finished\",\"score\":0,\"count\":1}\n");
}

TEST(Analytics, FlushWritesTheOpenRecordAndLaterRepeatsRewriteItsLine) {
    TempFolder folder;
    const std::string path = folder.file("analytics.jsonl");
    { std::ofstream(path) << "{\"event\":\"level_started\",\"label\":\"cut"; }  // a line cut short earlier
    // Must come after the cut line is on disk, since the test is about starting on such a file.
    Analytics analytics(folder.path());
    analytics.levelFinished(1);
    analytics.flush();
    // The fragment is kept and only ended with a newline, so the next record starts on a line of
    // its own.
    const std::string head = "{\"event\":\"level_started\",\"label\":\"cut\n";
    EXPECT_EQ(fileText(path), head + "{\"event\":\"level_finished\",\"score\":1,\"count\":1}\n");
    // A flush writes the record without closing it: two more repeats take the same line from count
    // 1 to 3.
    analytics.levelFinished(1);
    analytics.levelFinished(1);
    analytics.flush();
    analytics.flush();  // nothing new: no change
    EXPECT_EQ(fileText(path), head + "{\"event\":\"level_finished\",\"score\":1,\"count\":3}\n");
    // The start closes the finished record, whose line must not be written twice. The start is now
    // the open record itself, so the file stays unchanged.
    analytics.levelStarted("Level 2");
    EXPECT_EQ(fileText(path), head + "{\"event\":\"level_finished\",\"score\":1,\"count\":3}\n");
    // Counts this reporter's own records, the finished one and the start; the fragment found in
    // the file is not among them.
    EXPECT_EQ(analytics.records().size(), 2u);
}

TEST(Analytics, WithoutAFolderRecordsStayInMemory) {
    Analytics analytics;
    // The length 7 covers the six characters of "Level " and the byte 0xff.
    analytics.levelStarted(std::string("Level \xff", 7));  // not UTF-8: still serialisable
    analytics.levelFinished(0);
    analytics.flush();
    EXPECT_TRUE(analytics.filePath().empty());
    ASSERT_EQ(analytics.records().size(), 2u);
    // By default dump() throws on invalid UTF-8, so this passes only if the label was made valid
    // on its way into the record.
    EXPECT_NO_THROW((void)analytics.records()[0].dump());
}

TEST(Analytics, AnUnwritableFolderIsReportedOnceAndRecordsStayInMemory) {
    TempFolder folder;
    // A plain file stands where the folder should be, so nothing can be created beneath it, even
    // by root, whom permission bits would not stop.
    const std::string blocker = folder.file("file");
    { std::ofstream(blocker) << "x"; }
    Log log("", true);
    // Empties the log so that the count below covers the reporter's lines alone.
    log.clear();
    Analytics analytics(blocker, &log);
    analytics.levelFinished(1);
    // Another score closes the first record, so a write is due again, yet the log must still hold
    // a single line.
    analytics.levelFinished(2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("analytics.jsonl"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(analytics.records().size(), 2u);
}

}  // namespace
}  // namespace platform
