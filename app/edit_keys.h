#pragma once

#include "editor/image_editor.h"

#include <functional>

class QWidget;

// Binds the editing keys wherever the focus is in `window`, as the table of
// keys gives them: Ctrl+Z undoes the last change of the image, Ctrl+Shift+Z and
// Ctrl+Y redo it (and the platform's own keys for both where they differ),
// Ctrl+D turns the marks of the changes since the load on and off. In an edit
// field, undo and redo are the field's own, for its text. After an undo or a
// redo, `show` brings the bytes it changed into the window's view, as its
// geometry says. The editor must outlive the window.
void bindEditKeys(QWidget& window, ImageEditor& editor, const std::function<void(const ChangedBytes&)>& show);
