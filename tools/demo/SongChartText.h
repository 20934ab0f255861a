#pragma once
#include "tools/demo/DemoCatalogue.h"
#include "tools/demo/SongChart.h"

#include <string>
#include <vector>

namespace demo {

// The chart file of one difficulty: full keys, one segment per sung section, times in
// seconds rounded to a tenth of a millisecond (segment bounds in whole milliseconds).
std::string chartText(const DemoSong& song, const SongPlan& plan, const std::vector<ChartSection>& chart);

} // namespace demo
