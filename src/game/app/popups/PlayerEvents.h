#pragma once
// PlayerEvents: analytics events of the screens and popups.

#include <string>

namespace lb {

/// Logs an event with one text parameter through the analytics SDK (skipped without one).
void LogPlayerEvent(const std::string& name, const std::string& parameter,
                    const std::string& value);
/// The device's unique identifier with every "-" removed, lower-cased.
std::string EventDeviceId();

}  // namespace lb
