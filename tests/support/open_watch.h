#pragma once

#include <string>
#include <vector>

// Tells which files anyone opened since the watch began: the watched file
// itself, or the files (not the folders) in a watched folder. Linux only.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Takes the opens seen so far: the names of the files opened in a watched
    // folder, or an empty name for the watched file itself.
    std::vector<std::string> openedFiles() const;
    bool opened() const { return !openedFiles().empty(); }

private:
    int fd_;
};
