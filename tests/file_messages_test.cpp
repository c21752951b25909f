/*
 * Checks the message that messageFor() gives for each listed file outcome: its text and the kind
 * of box it goes in.
 */
#include "app/file_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(FileMessages, NameTheFailureInTheirBox)
{
    using Box = FileMessage::Box;
    struct Case {
        FileOutcome outcome;
        Box box;
        const char* text;
    };
    // Success alone has no box and no text; a read failure alone takes the titled one.
    const Case cases[] = {
        {FileOutcome::Done, Box::None, ""},
        {FileOutcome::OpenFailed, Box::Plain, "Błąd otwarcia pliku!"},
        {FileOutcome::ReadFailed, Box::Titled, "Błąd odczytu"},
        {FileOutcome::TooLarge, Box::Plain, "Plik jest za duży"},
        {FileOutcome::OutOfMemory, Box::Plain, "Za mało pamięci"},
        {FileOutcome::WriteFailed, Box::Plain, "Błąd zapisu"},
    };
    for (const auto& c : cases) {
        const FileMessage message = messageFor(c.outcome);
        EXPECT_EQ(message.box, c.box) << c.text;
        // The Polish texts are decoded as UTF-8, so this file has to stay in that encoding.
        EXPECT_EQ(message.text, QString::fromUtf8(c.text));
    }
}

} // namespace
