#pragma once

#include "editor/byte_edit.h"

#include <cstddef>
#include <span>
#include <vector>

// The changes made to the image, in order, for undo and redo. A change is the
// bytes one edit changed; the history holds nothing else, so a flip costs a
// record of its byte and the change's end.
class EditHistory {
public:
    // Records a change, each byte in it once, after the ones done, dropping any
    // that were undone.
    void record(std::span<const ByteEdit> edits);
    // The change to undo, which the caller puts back to its `before` values;
    // empty when there is none.
    std::span<const ByteEdit> undo();
    // The change to redo, which the caller sets to its `after` values; empty
    // when there is none.
    std::span<const ByteEdit> redo();
    void clear();

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < ends_.size(); }

private:
    std::span<const ByteEdit> change(std::size_t number) const;

    std::vector<ByteEdit> edits_;   // every change's edits, one after the other
    std::vector<std::size_t> ends_; // where each change's edits end in edits_
    std::size_t done_ = 0;          // the changes in force, from the first
};
