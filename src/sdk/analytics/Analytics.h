#pragma once
// Analytics: the analytics SDK: a dependency check, a collection switch and events.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lb {

/// The answer of the dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The status's name: "Available", "UnavailableOther".
std::string_view ToString(DependencyStatus status);

/// One typed event parameter.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

/// The analytics SDK.
class Analytics {
public:
    virtual ~Analytics() = default;
    /// Checks (and where it can, fixes) what the SDK needs on the device; `onDone` gets the
    /// status later, on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
    /// Switches event collection; events logged while it is off are dropped.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// Logs an event with one text parameter.
    virtual void LogEvent(const std::string& name, const std::string& parameter,
                          const std::string& value) = 0;
    /// Logs an event with typed parameters, in order.
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace lb
