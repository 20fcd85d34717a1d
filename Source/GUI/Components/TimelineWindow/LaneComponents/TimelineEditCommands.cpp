/*
 * Shared helpers for views that act as JUCE command targets: they list the edit commands, describe
 * them with their default keys, and make a view the first target of the application's command
 * manager or give that place back. Nothing is stored here; the manager is looked up through the
 * controller's owner on each call.
 */
#include "TimelineEditCommands.h"

#include "GUI/EditCommandIds.h"
#include "Program/Controller.h"
#include "QelOwner.h"

// Split is not in this list although getCommandInfo() describes it, so a target that offers it has
// to add the id itself.
void TimelineEditCommands::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    for (juce::CommandID id : { (juce::CommandID) juce::StandardApplicationCommandIDs::cut,
                                (juce::CommandID) juce::StandardApplicationCommandIDs::copy,
                                (juce::CommandID) juce::StandardApplicationCommandIDs::paste,
                                (juce::CommandID) EditCommandIds::duplicate,
                                (juce::CommandID) EditCommandIds::deleteSelectionSet,
                                (juce::CommandID) juce::StandardApplicationCommandIDs::selectAll })
        commands.add (id);
}

void TimelineEditCommands::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const auto command = juce::ModifierKeys::commandModifier;

    switch (id)
    {
        case juce::StandardApplicationCommandIDs::cut:
            info.setInfo ("Cut", "Cut", "Editing", 0);
            info.addDefaultKeypress ('x', command);
            break;
        case juce::StandardApplicationCommandIDs::copy:
            info.setInfo ("Copy", "Copy", "Editing", 0);
            info.addDefaultKeypress ('c', command);
            break;
        case juce::StandardApplicationCommandIDs::paste:
            info.setInfo ("Paste", "Paste", "Editing", 0);
            info.addDefaultKeypress ('v', command);
            break;
        case EditCommandIds::duplicate:
            info.setInfo ("Duplicate", "Duplicate", "Editing", 0);
            info.addDefaultKeypress ('d', command);
            break;
        case EditCommandIds::deleteSelectionSet:
            info.setInfo ("Delete selection set", "Delete selection set", "Editing", 0);
            info.addDefaultKeypress (juce::KeyPress::deleteKey, juce::ModifierKeys::noModifiers);
            break;
        case juce::StandardApplicationCommandIDs::selectAll:
            info.setInfo ("Select All", "Select All", "Editing", 0);
            info.addDefaultKeypress ('a', command);
            break;
        case EditCommandIds::split:
            info.setInfo ("Split", "Split", "Editing", 0);
            info.addDefaultKeypress ('s', juce::ModifierKeys::noModifiers);
            break;
        // An unknown id leaves info as the caller passed it.
        default:
            break;
    }
}

// Null when the controller, its owner or the manager is missing; the two functions below then do
// nothing.
juce::ApplicationCommandManager* TimelineEditCommands::getManager (Controller* controller)
{
    auto* owner = controller != nullptr ? controller->getOwner() : nullptr;
    return owner != nullptr ? owner->getApplicationCommandManager() : nullptr;
}

// The manager keeps a plain pointer, so a target must call releaseFirstTarget() before it is
// destroyed.
void TimelineEditCommands::makeFirstTarget (Controller* controller, juce::ApplicationCommandTarget* target)
{
    if (auto* commands = getManager (controller))
        commands->setFirstCommandTarget (target);
}

void TimelineEditCommands::releaseFirstTarget (Controller* controller, juce::ApplicationCommandTarget* target)
{
    if (auto* commands = getManager (controller))
        if (commands->getFirstCommandTarget (0) == target)
            commands->setFirstCommandTarget (juce::JUCEApplication::getInstance());
}
