/*
 * Gives a test a folder on disk and the means to fill it, list it and read files back. File names
 * travel as strings, which pathOf turns into paths and nameFrom turns back, so writing, listing
 * and reading agree on one encoding. The constructor creates the folder and the destructor deletes
 * it with its contents; a folder, file or open that fails throws std::runtime_error.
 */
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

std::filesystem::path pathOf(const std::string& name)
{
#ifdef _WIN32
    // Copying the bytes into char8_t units makes the path decode them as UTF-8; from a plain
    // std::string Windows would take them in the ANSI code page.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
    return name;
#endif
}

std::string nameFrom(const std::filesystem::path& path)
{
#ifdef _WIN32
    // With forward slashes, as Qt gives names.
    const std::u8string name = path.generic_u8string();
    return {name.begin(), name.end()};
#else
    return path.string();
#endif
}

// A name of its own under the system's folder for temporary files; Windows
// has no mkdtemp.
TemporaryFolder::TemporaryFolder()
{
    std::random_device entropy;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const auto candidate =
            std::filesystem::temp_directory_path() / ("kfe-test-" + std::to_string(entropy() % 1000000000u));
        // False means that the folder already exists, so a name in use costs one attempt and
        // another number is drawn.
        if (std::filesystem::create_directory(candidate)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace);
            root_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error_code a failed removal is dropped; an exception leaving the destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TemporaryFolder::write(const std::string& name, std::span<const std::uint8_t> bytes) const
{
    const std::string file = path(name);
    std::ofstream out(pathOf(file), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file);
    return file;
}

std::vector<std::string> TemporaryFolder::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        names.push_back(nameFrom(entry.path().filename()));
    // The directory iterator gives no fixed order, so only sorted names can be compared with an
    // expected list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(pathOf(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> patternBytes(std::size_t count, unsigned seed)
{
    // The standard fixes this generator's output for a seed, so the same count and seed give the
    // same bytes on every run, and a shorter pattern is the start of a longer one.
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}
