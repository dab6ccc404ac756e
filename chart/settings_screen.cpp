#include "chart/settings_screen.h"

namespace chart {

// Not built yet: returns at once.
void RunSettingsScreen(ChartState&) {}

}  // namespace chart
