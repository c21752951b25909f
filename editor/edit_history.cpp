/*
 * Keeps the edits of all changes in one flat array and the end of each change in a second; undo
 * and redo only move the count of changes in force. The spans they return point into the array, so
 * they hold until the next record or clear.
 */
#include "editor/edit_history.h"

void EditHistory::record(std::span<const ByteEdit> edits)
{
    if (edits.empty())
        return;
    // Undone changes go first, so the last end left is where the new edits start.
    ends_.resize(done_);
    edits_.resize(ends_.empty() ? 0 : ends_.back());
    edits_.insert(edits_.end(), edits.begin(), edits.end());
    ends_.push_back(edits_.size());
    done_ = ends_.size();
}

std::span<const ByteEdit> EditHistory::undo()
{
    if (!canUndo())
        return {};
    return change(--done_);
}

std::span<const ByteEdit> EditHistory::redo()
{
    if (!canRedo())
        return {};
    return change(done_++);
}

void EditHistory::clear()
{
    edits_.clear();
    edits_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
    done_ = 0;
}

std::span<const ByteEdit> EditHistory::change(std::size_t number) const
{
    // With ends 3 and 5, change 1 is the edits at 3 and 4.
    const std::size_t begin = number == 0 ? 0 : ends_[number - 1];
    return std::span(edits_).subspan(begin, ends_[number] - begin);
}
