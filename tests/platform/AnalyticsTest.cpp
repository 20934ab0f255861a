/*
 * Sends one fixed series of analytics events through the desktop implementation and through the
 * in-memory recorder, and expects the same JSON lines from both. The desktop class is also run a
 * second time on the same folder, without a data folder, and with its file blocked. sendEvents and
 * kExpected belong together: a call added, removed or moved in one needs the same change in the
 * other.
 */
#include "support/TempFolder.h"

#include "engine/Log.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::AdAction;
using platform::AdType;
using platform::ProgressionStatus;
using Lines = std::vector<std::string>;

// Takes the interface, so one series serves each implementation. The design values cover no value,
// a whole number, a fraction and a negative, and one name holds quotes and non-ASCII letters.
void sendEvents(platform::Analytics& a) {
    a.initialize();
    a.designEvent("FreePlay:PlaySong:12");
    a.designEvent("Ads:ShowAds:NotMain", 1);
    a.designEvent("Boost:Speed", 2.5);
    a.designEvent("Game:\"Đệ\":CharacterSelect:3", -4);
    a.progressionEvent(ProgressionStatus::Start, "song_index_3", 0);
    a.progressionEvent(ProgressionStatus::Complete, "song_index_3", 123456);
    a.progressionEvent(ProgressionStatus::Fail, "song_index_4", 80);
    a.adEvent(AdAction::Show, AdType::Interstitial, "first", "unit-1");
    a.adEvent(AdAction::FailedShow, AdType::RewardedVideo, "second", "rewardedVideo");
}

// One line per call of sendEvents, in call order. An event sent without a value has no value key,
// a whole value prints as 1 and not 1.0, quotes are escaped, and the Vietnamese letters stay as
// they are.
const Lines kExpected = {
    R"({"event":"initialize"})",
    R"({"event":"design","name":"FreePlay:PlaySong:12"})",
    R"({"event":"design","name":"Ads:ShowAds:NotMain","value":1})",
    R"({"event":"design","name":"Boost:Speed","value":2.5})",
    R"({"event":"design","name":"Game:\"Đệ\":CharacterSelect:3","value":-4})",
    R"({"event":"progression","status":"Start","name":"song_index_3","score":0})",
    R"({"event":"progression","status":"Complete","name":"song_index_3","score":123456})",
    R"({"event":"progression","status":"Fail","name":"song_index_4","score":80})",
    R"({"event":"ad","action":"Show","adType":"Interstitial","network":"first","placement":"unit-1"})",
    R"({"event":"ad","action":"FailedShow","adType":"RewardedVideo","network":"second","placement":"rewardedVideo"})",
};

Lines readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Analytics, TheDesktopAppendsEachEventAsOneJsonLine) {
    test::TempFolder data;
    {
        platform::DesktopAnalytics analytics(data.path());
        sendEvents(analytics);
    }
    EXPECT_EQ(readLines(data / "analytics.jsonl"), kExpected);

    // A later run adds to the file.
    platform::DesktopAnalytics again(data.path());
    again.designEvent("Next:Run");
    // The second writer is still alive here, so its line has to reach the file during the event
    // call and not only at destruction.
    const Lines lines = readLines(data / "analytics.jsonl");
    ASSERT_EQ(lines.size(), kExpected.size() + 1);
    EXPECT_EQ(lines.back(), R"({"event":"design","name":"Next:Run"})");
}

TEST(Analytics, TheRecorderKeepsTheSameLines) {
    platform::AnalyticsRecorder recorder;
    sendEvents(recorder);
    EXPECT_EQ(recorder.lines(), kExpected);
}

TEST(Analytics, WithoutADataFolderEventsAreDroppedWithOneLogLine) {
    eng::LogCapture log;
    // An empty path means no data folder. The ten calls that follow may log only one line between
    // them.
    platform::DesktopAnalytics analytics({});
    sendEvents(analytics);
    EXPECT_EQ(log.count("analytics"), 1);
}

TEST(Analytics, AnUnwritableFileIsLoggedOnce) {
    test::TempFolder data;
    // A directory with the file's name makes opening it for writing fail.
    std::filesystem::create_directories(data / "analytics.jsonl");  // a folder in the way
    eng::LogCapture log;
    platform::DesktopAnalytics analytics(data.path());
    sendEvents(analytics);
    EXPECT_EQ(log.count("analytics events are not written"), 1);
}

} // namespace
