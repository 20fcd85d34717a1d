#include "WriteNodeTree.h"

#include "../ActionMessageWrapper.h"
#include "../WriteModel.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"

#include <optional>

WriteNodeTree::WriteNodeTree (Controller* c, const juce::File& f, Node* n)
    : controller (c), file (f), node (n)
{
}

Node* WriteNodeTree::findTopNode (Node* start)
{
    auto* top = start;

    while (top != nullptr)
    {
        auto* list = top->getParent();
        auto* owner = list != nullptr ? dynamic_cast<Node*> (list->getParent()) : nullptr;

        if (owner == nullptr)
            break;

        top = owner;
    }

    return top;
}

bool WriteNodeTree::execute()
{
    std::shared_ptr<juce::XmlElement> document;

    {
        std::optional<juce::ScopedLock> modelLock;

        if (controller != nullptr)
            modelLock.emplace (controller->getModelLock());

        auto* top = findTopNode (node.get());

        if (top == nullptr)
            return false;

        WriteModel writer (controller);
        document = writer.createNodeTreeDocument (*top, ProjectFormat::namespaceFile);
    }

    auto write = [c = controller, target = file, document]
    {
        const auto result = writeXmlDocument (*document, target);
        reportWriteFailure (c, result);
        return result.wasOk();
    };

    if (controller == nullptr)
        return write();

    controller->postToMessageThread (new ActionMessageWrapper (controller, std::move (write)));
    return true;
}
