/*
 * Keeps the old content at `path` in place until the new bytes have been written and the stream
 * closed without error; only then does the rename swap them in.
 */
#include "engine/device/ReplaceFile.h"

#include <fstream>

namespace lb {

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path tmp = path;
    tmp += ".part";
    std::error_code ec;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closed before the test, because buffered bytes may fail only when they are flushed.
        out.close();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace lb
