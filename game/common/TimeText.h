#pragma once
// The one way a remaining time reads on screen.
#include <string>

namespace deepvein::TimeText {

/// A countdown as "m:ss", or "h:mm:ss" from an hour on; a part second counts as a whole one, so
/// "0:00" shows only once the time is up. Negative or non-finite times read "0:00".
std::string Remaining(double inSeconds);
/// The whole seconds Remaining shows for a time: two times with the same count read the same.
long long ShownSeconds(double inSeconds);

}  // namespace deepvein::TimeText
