#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

class Controller;

/** The base of every edit command: a do function and an undo function with a done flag.
    perform and undo always report success, so the undo manager keeps every command, and
    repeating either changes nothing. */
class UndoableOperation : public juce::UndoableAction
{
public:
    using Function = std::function<bool()>;

    UndoableOperation (Controller* controller, Function doFunction, Function undoFunction);
    ~UndoableOperation() override = default;

    bool perform() override;
    bool undo() override;

    bool isDone() const noexcept { return done; }
    Controller* getController() const noexcept { return controller; }

protected:
    /** For subclasses whose functions capture the command itself. */
    explicit UndoableOperation (Controller* controller);
    void setFunctions (Function doFunction, Function undoFunction);

private:
    bool done = false;
    Function doFunction;
    Function undoFunction;
    Controller* controller;
};
