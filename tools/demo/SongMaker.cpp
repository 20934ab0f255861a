/*
 * Makes one song from start to finish: a single plan feeds the charts, the band track and the
 * voice track, so they share the same notes and timing. The tracks are rendered, encoded and
 * written one after the other, and their lengths are returned with the chart texts.
 */
#include "tools/demo/DemoCatalogue.h"
#include "tools/demo/SongBand.h"
#include "tools/demo/SongChart.h"
#include "tools/demo/SongChartText.h"
#include "tools/demo/SongEncoder.h"
#include "tools/demo/SongPlan.h"
#include "tools/demo/SongVoices.h"

#include <array>

namespace demo {
namespace {

// The game plays both tracks at once: together they stay under full scale.
constexpr double kBandPeakDb = -5.5;
constexpr double kVoicesPeakDb = -6.5;

constexpr std::array<ChartLevel, 3> kLevels = {ChartLevel::Easy, ChartLevel::Normal, ChartLevel::Hard};
// Paired by index with kLevels, so keep the order; Normal has no suffix.
constexpr std::array<const char*, 3> kChartSuffixes = {"-easy", "", "-hard"};

} // namespace

SongOutput makeSong(const DemoSong& song, const std::filesystem::path& root) {
    const SongPlan plan = planSong(song);
    SongOutput output;
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        output.charts[i] = chartText(song, plan, chartSong(plan, kLevels[i]));
        // Only songs in the build get chart files; the texts are returned and the MP3s written
        // either way.
        if (song.inBuild) writeFile(root / "Level" / (song.id + kChartSuffixes[i] + ".json"), output.charts[i]);
    }
    const SongBuffer band = playBand(plan, song.seed);
    writeFile(root / "MusicData" / (song.id + "_Inst.mp3"), encodeMp3(band, kBandPeakDb));
    output.instSeconds = band.seconds();
    const SongBuffer voices = singVoices(plan, song.seed);
    writeFile(root / "MusicData" / (song.id + "_Voices.mp3"), encodeMp3(voices, kVoicesPeakDb));
    output.voicesSeconds = voices.seconds();
    return output;
}

} // namespace demo
