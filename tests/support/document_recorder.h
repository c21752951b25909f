/*
 * Subscribes itself to a document and logs each call it overrides as a string, in the order of
 * arrival. The document must outlive it, being held by reference.
 */
#pragma once

#include "editor/image_editor.h"

#include <string>
#include <vector>

// Every event a listener hears, by name, with the offset the document had
// then, and the bytes of a change.
class DocumentRecorder final : public DocumentListener {
public:
    explicit DocumentRecorder(const ImageEditor& document) : document_(document), subscription_(document, *this) {}

    using Heard = std::vector<std::string>;
    Heard heard;

private:
    // Gives for example "bytes 4-8@4", with the offset read while the event is being told.
    void note(const std::string& name) { heard.push_back(name + "@" + std::to_string(document_.offset())); }
    void imageReplaced() override { note("image"); }
    void bytesChanged(std::size_t first, std::size_t end) override
    {
        note("bytes " + std::to_string(first) + "-" + std::to_string(end));
    }
    void offsetMoved() override { note("offset"); }
    void readOnlyChanged() override { note("readOnly"); }
    void pixelModeChanged() override { note("pixelMode"); }
    void marksChanged() override { note("marks"); }
    void foundChanged() override { note("found"); }
    void favouriteAdded() override { note("favourite"); }
    void historyChanged() override { note("history"); }

    // Declared before the subscription, as is `heard`, so that both exist while it does: it is
    // made last and goes first.
    const ImageEditor& document_;
    DocumentSubscription subscription_;
};

