#pragma once

#include "../QelMessage.h"
#include "../ProjectDocumentLoader.h"
#include "../ReadModel.h"
#include "../../Patterns/Composite/Component.h"

class Controller;
class Model;
class ReadModelCompletionCallback;
class ViewContextObjectCreator;

/** Loads a project file as the open model (mode 0) or merges its top-level content into
    the open model (mode 1). Made by the document owner on the message thread and posted
    to the controller queue.

    The file is read and parsed when the operation is made, on the thread that makes it
    and without any lock, so the thread that routes never waits for a file: execute, on
    the controller thread under the model lock, only builds, resolves and hands over the
    model. A file that cannot be read changes nothing: a load keeps the open model, a
    merge moves nothing, and the cause is posted as an error entry. The completion
    call-back is told last, in every case. */
class ReadModelOperation final : public QelMessage,
                                 public Comp::Component::Listener
{
public:
    enum Mode { load = 0, merge = 1 };

    /** Reads and parses the file at once. */
    ReadModelOperation (Controller* controller, ViewContextObjectCreator* creator, const juce::String& path,
                        ReadModelCompletionCallback* completion, int mode,
                        const ReadElementKinds& kinds = ReadElementKinds::standard());

    bool execute() override;
    void invalidate() override {}

    /** Moves the top-level objects of the read model into the open one, through the
        controller's add operations (which make their names unique): namespace roots,
        locations, addresses, mapping entities and states, in that order. What moves
        keeps its links; the rest stays in the read model. */
    static void mergeInto (Controller& controller, Model& from);

private:
    juce::Result readAndInstall();

    Controller* controller;
    int mode;
    juce::String path;
    ReadModelCompletionCallback* completion;
    ViewContextObjectCreator* creator;
    const ReadElementKinds& kinds;

    ProjectDocumentLoader::Loaded loaded;
};
