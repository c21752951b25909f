#pragma once

#include "base/file_access.h"
#include "document/font_image.h"

#include <cstdint>
#include <span>
#include <string>

enum class FileOutcome {
    Done,
    OpenFailed,  // the file could not be opened or created
    ReadFailed,  // the size or the contents could not be read whole
    TooLarge,    // the size does not fit the image's 32-bit size
    OutOfMemory, // there is not the memory to hold the file
    WriteFailed, // the contents could not be written whole; the old file stays
};

// What a load read: the whole image once it is Done, and nothing otherwise.
struct LoadedImage {
    FileOutcome outcome;
    FontImage image;
};

// Reads the whole file at `path` into a new buffer, which it hands over only
// once every byte has arrived. A file that holds more than its size said when
// the load began is a failed read.
LoadedImage loadImage(const std::string& path, FileAccess& files);

// Writes the image's `size` bytes to `path`. The file is written beside the
// target and put in its place only when complete, so a failure leaves any file
// that was there whole.
FileOutcome saveImage(const FontImage& image, const std::string& path, FileAccess& files);

// Writes any bytes to `path` as safely: a file the program makes, such as a
// picture of glyphs.
FileOutcome saveBytes(std::span<const std::uint8_t> bytes, const std::string& path, FileAccess& files);
