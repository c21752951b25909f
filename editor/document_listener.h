#pragma once

#include <cstddef>

// What a view of the document hears: one call for each fact an operation
// changed, after the operation has changed all of them, in no order a view may
// rely on. Each call reads the document as it is then; a view follows what it
// shows and ignores the rest.
class DocumentListener {
public:
    virtual ~DocumentListener() = default;

    // A load replaced the whole image: its bytes, its size and the offset's
    // range, and the offset where the range pulled it in.
    virtual void imageReplaced() {}
    // Bytes from `first` up to `end` of the same image changed.
    virtual void bytesChanged(std::size_t first, std::size_t end)
    {
        static_cast<void>(first);
        static_cast<void>(end);
    }
    // The shared offset moved, the image staying the same.
    virtual void offsetMoved() {}
    virtual void readOnlyChanged() {}
    virtual void pixelModeChanged() {}
    // The marks of the bits changed since the load went on or off.
    virtual void marksChanged() {}
    // The bytes the last search found changed, or no search's match shows.
    virtual void foundChanged() {}
    virtual void favouriteAdded() {}
    // What undo and redo can do changed.
    virtual void historyChanged() {}
};
