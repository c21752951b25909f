#pragma once

#include "document/image_files.h"

#include <QString>

// How the windows tell the user about the outcome of a load or a save.
struct FileMessage {
    enum class Box {
        None,
        Plain,  // application-modal, system title, no icon
        Titled, // titled with the application title, centred on the screen
    };
    Box box;
    QString text;
};

FileMessage messageFor(FileOutcome outcome);

// Shows the outcome's message, if it has one, and waits for its OK.
void reportOutcome(FileOutcome outcome);
