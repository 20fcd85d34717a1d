#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class Model;

/** What a project load or merge (ReadModelOperation) needs of the document owner. Both
    calls come on the controller thread, under the model lock. */
class ReadModelCompletionCallback
{
public:
    virtual ~ReadModelCompletionCallback() = default;

    /** A load has read its file: the owner makes the model the open one (giving it to the
        controller) and deletes the model it held. Not called when the file could not be
        read, so that the open project stays. */
    virtual void installModel (std::unique_ptr<Model> model) = 0;

    /** Called last after every load or merge. A failed result names why nothing was read;
        its error entry has been posted to the event console already, and the open model
        is unchanged, so the owner announces no success and keeps its document file. */
    virtual void readModelCompleted (const juce::Result& result) = 0;
};
