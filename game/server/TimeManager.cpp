#include "game/server/TimeManager.h"

#include <cmath>

namespace deepvein {

DateTime TimeManager::GetTimeFromUnixTimeStamp(double inUnixTimeStamp, bool inIsMilliSeconds) {
    const double micros = inUnixTimeStamp * (inIsMilliSeconds ? 1e3 : 1e6);
    return DateTime(TimeSpan(static_cast<TimeSpan::rep>(std::llround(micros))));
}

}  // namespace deepvein
