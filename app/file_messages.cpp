/*
 * Turns the outcome of a load or save into its Polish text and the kind of box that shows it.
 * Choosing and showing are separate steps, so the text can be had without opening a box.
 */
#include "app/file_messages.h"

#include "widgets/message_boxes.h"

FileMessage messageFor(FileOutcome outcome)
{
    switch (outcome) {
    case FileOutcome::Done:
        return {FileMessage::Box::None, {}};
    case FileOutcome::OpenFailed:
        return {FileMessage::Box::Plain, QStringLiteral("Błąd otwarcia pliku!")};
    case FileOutcome::ReadFailed:
        return {FileMessage::Box::Titled, QStringLiteral("Błąd odczytu")};
    case FileOutcome::TooLarge:
        return {FileMessage::Box::Plain, QStringLiteral("Plik jest za duży")};
    case FileOutcome::OutOfMemory:
        return {FileMessage::Box::Plain, QStringLiteral("Za mało pamięci")};
    case FileOutcome::WriteFailed:
        return {FileMessage::Box::Plain, QStringLiteral("Błąd zapisu")};
    }
    // Reached only by a value that no case names, which is then as silent as Done.
    return {FileMessage::Box::None, {}};
}

void reportOutcome(FileOutcome outcome)
{
    // Done opens no box, so a success may be passed here too.
    const FileMessage message = messageFor(outcome);
    switch (message.box) {
    case FileMessage::Box::None:
        break;
    case FileMessage::Box::Plain:
        showPlainMessage(message.text);
        break;
    case FileMessage::Box::Titled:
        showTitledMessage(message.text);
        break;
    }
}
