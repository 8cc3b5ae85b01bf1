#pragma once
// DeviceId: the random identifier that tells this installation apart, kept in a file.

#include <filesystem>
#include <string>
#include <string_view>

namespace lb {

/// A random version 4 UUID in lower case: "0f8e...-....-4...-[89ab]...-............".
std::string MakeUuidV4();
/// True for the canonical 8-4-4-4-12 hexadecimal form (either case).
bool IsUuid(std::string_view text);
/// The identifier stored in `file`; a missing or malformed file gets a new one, written
/// atomically. When writing fails the new identifier is used for this run and logged.
std::string LoadOrCreateDeviceId(const std::filesystem::path& file);

}  // namespace lb
