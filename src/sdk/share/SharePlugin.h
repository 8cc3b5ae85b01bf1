#pragma once
// SharePlugin: shares one file with a text through the system.

#include <string>

namespace lb {

/// The share plugin. The result of a share is not reported.
class SharePlugin {
public:
    virtual ~SharePlugin() = default;
    /// Shares the file at `path` with `text`.
    virtual void ShareFile(const std::string& path, const std::string& text) = 0;
};

}  // namespace lb
