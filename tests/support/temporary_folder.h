#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// The tests' file names are std::strings as the file layer takes them: the
// system's bytes on Linux, UTF-8 on Windows.
std::filesystem::path pathOf(const std::string& name);
std::string nameFrom(const std::filesystem::path& path);

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path(const std::string& name) const { return nameFrom(root_ / pathOf(name)); }
    std::string write(const std::string& name, std::span<const std::uint8_t> bytes) const;
    std::vector<std::string> entries() const;

private:
    std::filesystem::path root_;
};

std::vector<std::uint8_t> readFile(const std::string& path);

// Bytes that differ from their neighbours, so a misplaced byte shows.
std::vector<std::uint8_t> patternBytes(std::size_t count, unsigned seed = 1);
