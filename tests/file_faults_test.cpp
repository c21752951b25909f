// Every call that a Load or a Save As makes of the file layer, made to go wrong
// one at a time, through the real window: its image, offset and view stay as
// they were, a file at the target stays whole, and the user is told why.
#include "tests/support/main_window_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using Operation = FaultyFileAccess::Operation;
using Fault = FaultyFileAccess::Fault;

const char* nameOf(Operation operation)
{
    static const char* const names[] = {"open",  "size",  "allocate", "read", "create",
                                        "write", "flush", "rename",   "close"};
    return names[static_cast<int>(operation)];
}

const char* nameOf(Fault fault)
{
    static const char* const names[] = {"fails", "falls short", "moves nothing"};
    return names[static_cast<int>(fault)];
}

// What the user is told: nothing when the operation still succeeds.
struct Told {
    const char* text = nullptr;
    bool titled = false; // the application's plain message rather than a message box
};

const Told OpenFailed{"Błąd otwarcia pliku!", false};
const Told ReadFailed{"Błąd odczytu", true};
const Told WriteFailed{"Błąd zapisu", false};
const Told OutOfMemory{"Za mało pamięci", false};

struct Sweep {
    bool saving;
    bool shortTransfers;     // every read or write moves only part of what it was asked
    std::size_t readers = 1; // how many threads a load shares its reads among
};

class FileFaults : public MainWindowTest {
protected:
    void SetUp() override
    {
        firstPath = fileWith(first, "first.auc");
        secondPath = fileWith(second, "second.auc");
        target = fileWith(good, "target.auc");
        showFirst();
    }

    // The first image at its last offset with read only mode off, as every
    // failed operation must leave it.
    void showFirst()
    {
        files.reset();
        load(firstPath);
        ui().offsetBox->requestPosition(880);
        leaveReadOnlyMode();
        ASSERT_EQ(image(), first);
        ASSERT_EQ(ui().offsetBox->position(), 880);
        before = windowState();
    }

    static std::map<Operation, std::vector<Fault>> faultsOf(bool saving)
    {
        if (saving)
            return {{Operation::Create, {Fault::Fail}},
                    {Operation::Write, {Fault::Fail, Fault::Short, Fault::Stop}},
                    {Operation::Flush, {Fault::Fail}},
                    {Operation::Close, {Fault::Fail}},
                    {Operation::Rename, {Fault::Fail}}};
        return {{Operation::Open, {Fault::Fail}},
                {Operation::Size, {Fault::Fail}},
                {Operation::Allocate, {Fault::Fail}},
                {Operation::Read, {Fault::Fail, Fault::Short, Fault::Stop}},
                {Operation::Close, {Fault::Fail}}};
    }

    // A read that finds the end where the file ends is no fault; a failed close
    // after the whole file has arrived loses nothing either.
    static Told toldAbout(const Sweep& sweep, Operation operation, Fault fault, bool lastCall)
    {
        if (fault == Fault::Short)
            return {};
        if (sweep.saving)
            return operation == Operation::Create ? OpenFailed : WriteFailed;
        if (operation == Operation::Open)
            return OpenFailed;
        if (operation == Operation::Allocate)
            return OutOfMemory;
        if (operation == Operation::Close || (operation == Operation::Read && fault == Fault::Stop && lastCall))
            return {};
        return ReadFailed;
    }

    void beginWith(const Sweep& sweep, std::optional<FaultyFileAccess::Injection> injection)
    {
        files.reset();
        files.split = {sweep.readers, 1}; // however small the file, each reader has a slice
        if (injection)
            files.add(*injection); // ahead of the background, which it overrides
        if (sweep.shortTransfers)
            files.add({sweep.saving ? Operation::Write : Operation::Read, Fault::Short, 0});
    }

    // Loads the second file or saves over the target, and returns what was shown.
    ShownMessage run(const Sweep& sweep, const Told& told)
    {
        ShownMessage shown;
        const auto replace = pressButton(QMessageBox::Yes);
        if (sweep.saving) {
            told.text ? saveAs(target, {replace, pressOk(shown)}) : saveAs(target, {replace});
            activateAgain();
        } else {
            told.text ? load(secondPath, {pressOk(shown)}) : load(secondPath);
        }
        return shown;
    }

    void expectOutcome(const Sweep& sweep, const Told& told)
    {
        EXPECT_EQ(files.openHandles(), 0);
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"first.auc", "second.auc", "target.auc"}))
            << "a temporary file was left behind";
        if (sweep.saving) {
            expectWindowAsBefore(before);
            EXPECT_EQ(readFile(target), told.text ? good : first);
            folder.write("target.auc", good);
        } else if (told.text) {
            expectWindowAsBefore(before);
        } else {
            EXPECT_EQ(image(), second);
            EXPECT_EQ(ui().offsetBox->max(), 580);
            EXPECT_EQ(ui().offsetBox->position(), 580);
            expectViewFrom(580);
            showFirst();
        }
    }

    // The calls of each operation that the sweep's clean run makes.
    std::map<Operation, int> callsMade(const Sweep& sweep)
    {
        beginWith(sweep, std::nullopt);
        run(sweep, {});
        std::map<Operation, int> calls;
        for (const auto& [operation, faults] : faultsOf(sweep.saving))
            calls[operation] = files.calls(operation);
        expectOutcome(sweep, {});
        return calls;
    }

    // Makes each call of the sweep's clean run go wrong in turn, in each way it
    // can, and counts the faults in `injected`.
    void injectEachFault(const Sweep& sweep, int& injected)
    {
        const auto calls = callsMade(sweep);
        for (const auto& [operation, faults] : faultsOf(sweep.saving)) {
            ASSERT_GT(calls.at(operation), 0) << nameOf(operation);
            for (int nth = 1; nth <= calls.at(operation); ++nth)
                for (const Fault fault : faults) {
                    std::ostringstream what;
                    what << (sweep.saving ? "save" : "load") << (sweep.shortTransfers ? " in short steps" : "");
                    if (sweep.readers > 1)
                        what << " by " << sweep.readers << " readers";
                    what << ": " << nameOf(operation) << " " << nth << " of " << calls.at(operation) << " "
                         << nameOf(fault);
                    SCOPED_TRACE(what.str());
                    const Told told = toldAbout(sweep, operation, fault, nth == calls.at(operation));
                    beginWith(sweep, FaultyFileAccess::Injection{operation, fault, nth});
                    const ShownMessage shown = run(sweep, told);
                    if (told.text)
                        expectFileMessage(shown, told.text, told.titled);
                    expectOutcome(sweep, told);
                    ++injected;
                }
        }
    }

    const std::vector<std::uint8_t> first = patternBytes(1000, 1);
    const std::vector<std::uint8_t> second = patternBytes(700, 2);
    const std::vector<std::uint8_t> good = patternBytes(2000, 3);
    std::string firstPath, secondPath, target;
    WindowState before;
};

TEST_F(FileFaults, EachCallOfLoadAndSaveAsGoingWrongLosesNothing)
{
    int injected = 0;
    for (const Sweep sweep : {Sweep{false, false}, Sweep{false, true}, Sweep{true, false}, Sweep{true, true}})
        ASSERT_NO_FATAL_FAILURE(injectEachFault(sweep, injected));
    RecordProperty("faults_injected", injected);
}

// Each read counts whichever reader makes it, so each reader's reads are hit too.
TEST_F(FileFaults, EachCallOfALoadBySeveralReadersGoingWrongLosesNothing)
{
    int injected = 0;
    for (const Sweep sweep : {Sweep{false, false, 4}, Sweep{false, true, 4}})
        ASSERT_NO_FATAL_FAILURE(injectEachFault(sweep, injected));
    RecordProperty("faults_injected", injected);
}

} // namespace
