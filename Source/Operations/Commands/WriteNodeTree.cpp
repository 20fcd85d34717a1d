/*
 * Saving has two phases: the XML tree is built from the model under its lock, then written to disk
 * without it, so slow file access does not hold up other users of the model.
 */
#include "WriteNodeTree.h"

#include "../ActionMessageWrapper.h"
#include "../WriteModel.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"

#include <optional>

WriteNodeTree::WriteNodeTree (Controller* c, const juce::File& f, Node* n)
    : controller (c), file (f), node (n)
{
}

bool WriteNodeTree::save (Controller* controller, const juce::File& file, const juce::WeakReference<Node>& node)
{
    // Declared outside the block so that the tree outlives the lock.
    std::unique_ptr<juce::XmlElement> document;

    {
        // Nodes are deleted under the model lock: taken under it, the node stays.
        std::optional<juce::ScopedLock> modelLock;

        if (controller != nullptr)
            modelLock.emplace (controller->getModelLock());

        auto* top = ModelChecker::findRootNode (node.get());

        if (top == nullptr)
            return false;

        WriteModel writer (controller);
        document = writer.createNodeTreeDocument (*top, ProjectFormat::namespaceFile);
    }

    const auto result = writeXmlDocument (*document, file);
    reportWriteFailure (controller, result);
    return result.wasOk();
}

bool WriteNodeTree::execute()
{
    // With no controller there is no queue to post to, so the save runs at once on the calling
    // thread.
    if (controller == nullptr)
        return save (nullptr, file, node);

    // Captures copies instead of this, so the save does not depend on this message still existing.
    controller->postToMessageThread (new ActionMessageWrapper (controller,
        [c = controller, target = file, weakNode = node] { return save (c, target, weakNode); }));

    return true;
}
