#pragma once
// Attribution: the attribution SDK: named events with a map of texts.

#include <map>
#include <string>

namespace lb {

/// The attribution SDK.
class Attribution {
public:
    virtual ~Attribution() = default;
    /// Sends an event with its values.
    virtual void TrackEvent(const std::string& name,
                            const std::map<std::string, std::string>& values) = 0;
};

}  // namespace lb
