#pragma once

#include "base/file_access.h"

#include <cstddef>
#include <cstdint>

// Reads the file's first `size` bytes into `into`, in slices read at once by as
// many threads as the file layer's split allows for that size; the calling
// thread reads the first slice, and any slice whose thread could not be started.
// Whether every slice arrived whole.
bool readSlices(FileAccess& files, FileAccess::Handle handle, std::uint8_t* into, std::size_t size);
