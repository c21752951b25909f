#pragma once

#include "base/file_access.h"
#include "document/font_image.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

enum class FileOutcome {
    Done,
    OpenFailed,  // the file could not be opened or created
    ReadFailed,  // the size or the contents could not be read whole
    TooLarge,    // the size does not fit the image's 32-bit size
    OutOfMemory, // there is not the memory to hold the file
    WriteFailed, // the contents could not be written whole; the old file stays
};

// How the main window tells the user about an outcome.
struct FileMessage {
    enum class Box {
        None,
        Plain,  // application-modal, system title, no icon
        Titled, // titled with the application title, centred on the screen
    };
    Box box;
    std::string_view text;
};

FileMessage messageFor(FileOutcome outcome);

// Reads the whole file at `path` into a new buffer. Only once every byte has
// arrived does it replace `image` and report the new largest offset through
// `setMaxOffset`; any failure leaves both exactly as they were. A file that holds
// more than its size said when the load began is a failed read.
FileOutcome loadImage(FontImage& image, const std::string& path, FileAccess& files,
                      const std::function<void(std::int32_t)>& setMaxOffset);

// Writes the image's `size` bytes to `path`. The file is written beside the
// target and put in its place only when complete, so a failure leaves any file
// that was there whole.
FileOutcome saveImage(const FontImage& image, const std::string& path, FileAccess& files);

// Writes any bytes to `path` as safely: a file the program makes, such as a
// picture of glyphs.
FileOutcome saveBytes(std::span<const std::uint8_t> bytes, const std::string& path, FileAccess& files);
