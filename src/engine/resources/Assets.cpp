/*
 * Resolves relative paths inside one bundle folder and reads the files found there. Read goes
 * through Locate, which refuses paths that leave the folder, and then hands the full file name to
 * the installed reader or to the plain one. A file that is not there gives none without a log
 * line; a refused path or a failed read is logged.
 */
#include "engine/resources/Assets.h"

#include <fstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/resources/ResourceRegistry.h"

namespace lb {

namespace {

std::optional<std::string> ReadPlainFile(const std::string& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The limit is tested before the buffer is allocated at the file's size.
    if (ec || size > maxBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(size_t(size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // Keeps only the bytes that arrived, in case the file shrank after its size was taken.
    text.resize(size_t(in.gcount()));
    return text;
}

}  // namespace

Assets::Assets(std::optional<std::filesystem::path> root) : m_root(std::move(root)) {}

std::optional<std::filesystem::path> Assets::FindBundle(
    const std::optional<std::filesystem::path>& override) {
    // A given folder is returned without checking that it exists; if it doesn't, later lookups
    // simply miss.
    if (override)
        return override;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    // Going up twice drops the executable's name and its folder, so /usr/bin/game leads to
    // /usr/share.
    const auto installed = exe.parent_path().parent_path() / "share" / "lustre-blocks";
    if (std::filesystem::is_directory(installed, ec))
        return installed.lexically_normal();
    return std::nullopt;
}

std::optional<std::string> Assets::Locate(std::string_view path) const {
    if (!m_root)
        return std::nullopt;
    // Must come before the join below, because joining an absolute path would discard the root.
    if (!IsContainedPath(path)) {
        Log::Error("Assets: refused the path " + std::string(path));
        return std::nullopt;
    }
    const std::filesystem::path file = *m_root / std::filesystem::path(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    return file.string();
}

std::optional<std::string> Assets::Read(std::string_view path, std::uintmax_t maxBytes) const {
    const auto file = Locate(path);
    if (!file)
        return std::nullopt;
    auto text = m_reader ? m_reader(*file, maxBytes) : ReadPlainFile(*file, maxBytes);
    if (!text)
        Log::Error("Assets: could not read " + std::string(path) + " (unreadable or too big)");
    return text;
}

}  // namespace lb
