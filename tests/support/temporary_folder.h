#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path(const std::string& name) const { return (root_ / name).string(); }
    std::string write(const std::string& name, std::span<const std::uint8_t> bytes) const;
    std::vector<std::string> entries() const;

private:
    std::filesystem::path root_;
};

std::vector<std::uint8_t> readFile(const std::string& path);

// Bytes that differ from their neighbours, so a misplaced byte shows.
std::vector<std::uint8_t> patternBytes(std::size_t count, unsigned seed = 1);
