/*
 * Turns a tree of components into an XML document and puts that document on disk. createDocument
 * holds the model lock while the top component accepts the writer; a visit such as the Composite
 * one starts its element with beginElement and reaches the children through appendChildren, which
 * calls accept again. Null from a visit means that nothing is written for that object. The
 * finished document goes through writeXmlDocument, which fills a temporary file and swaps it in
 * for the target, and a failure there is posted to the console.
 */
#include "WriteModel.h"

#include "../Model/Address.h"
#include "../Model/Model.h"
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../Patterns/Composite/Collection.h"
#include "../Program/Controller.h"
#include "../QelOwner.h"

#include <optional>

WriteModel::WriteModel (Controller* c) : controller (c)
{
}

//==============================================================================
std::unique_ptr<juce::XmlElement> WriteModel::beginElement (const ProjectFormat::ElementKind& kind,
                                                            Comp::Component* component)
{
    auto element = std::make_unique<juce::XmlElement> (kind.tag);
    element->setAttribute ("V", kind.version);

    // A null component gives an element with only its tag and version, for things that have no
    // common part.
    if (component != nullptr)
        writeComponentBase (*component, *element);

    return element;
}

void WriteModel::writeComponentBase (Comp::Component& component, juce::XmlElement& element)
{
    element.setAttribute ("ID", component.getName());

    const auto description = component.getDescriptionValue().toString();

    if (description.isNotEmpty())
        element.setAttribute ("Description", description);

    if (component.getNumVCOs() == 0)
        return;

    // The host is a hash map: write in key order so that the same model gives the same text.
    juce::StringArray keys;
    component.forEachVCO ([&keys] (const juce::String& key, ViewContextObject&) { keys.add (key); });
    // The sort is case-sensitive, so "b", "a", "B" are written as "B", "a", "b".
    keys.sort (false);

    auto container = std::make_unique<juce::XmlElement> (ProjectFormat::vcoContainer);

    for (const auto& key : keys)
        if (auto* vco = component.getVCO (key))
            if (auto* written = vco->writeToXml (nullptr))
                container->addChildElement (written);

    // Index 0 keeps the container ahead of children the element may already have. When no object
    // wrote anything, the container is not released and goes with its unique_ptr.
    if (container->getNumChildElements() > 0)
        element.insertChildElement (container.release(), 0);
}

void WriteModel::writeNamedValue (const juce::String& name, const juce::var& value, juce::XmlElement& element)
{
    auto* var = element.createNewChildElement (ProjectFormat::namedValue);
    var->setAttribute ("name", name);
    var->setAttribute ("type", static_cast<int> (ProjectFormat::varTypeOf (value)));
    var->setAttribute ("value", ProjectFormat::varText (value));
}

void WriteModel::writeCollectionItems (Comp::Component& list, juce::XmlElement& element)
{
    // Only paths are written, not the referenced components themselves, so a collection never
    // duplicates their content. Null entries are skipped.
    for (int i = 0; i < list.getNumChildren(); ++i)
        if (auto* referenced = list.getChild (i))
            element.createNewChildElement (ProjectFormat::collectionItem)
                ->setAttribute (ProjectFormat::childIdAttribute, referenced->updatePath().toString());
}

void WriteModel::writeValueChild (const juce::String& tag, const juce::String& text, juce::XmlElement& element)
{
    element.createNewChildElement (tag)->setAttribute ("val", text);
}

void WriteModel::addProgramAttributes (juce::XmlElement& root)
{
    auto* owner = controller != nullptr ? controller->getOwner() : nullptr;
    // The attribute is set even without a controller or an owner; it then holds an empty string.
    root.setAttribute ("User", owner != nullptr ? owner->getUserString() : juce::String());
    root.setAttribute ("QEL_Version", ProjectFormat::programVersion);
}

void WriteModel::setReference (juce::XmlElement& element, const juce::String& name,
                               Comp::Component* target, Reference form)
{
    // For an unset target, pathIfSet leaves the attribute out, while pathOrNull and pathAlways
    // both write the null reference.
    if (target != nullptr)
        element.setAttribute (name, target->updatePath().toString());
    else if (form != Reference::pathIfSet)
        element.setAttribute (name, ProjectFormat::nullReference);
}

void WriteModel::setWord (juce::XmlElement& element, const juce::String& name, ProjectFormat::Words words, int value)
{
    const auto word = ProjectFormat::wordFor (words, value);

    if (word.isNotEmpty())
        element.setAttribute (name, word);
}

void WriteModel::appendChildren (Comp::Component& component, juce::XmlElement& element, int count)
{
    // A negative count means all children, and a larger one is cut to what exists: with 5
    // children, -1 gives 5, 3 gives 3 and 8 gives 5.
    const int end = count < 0 ? component.getNumChildren() : juce::jmin (count, component.getNumChildren());

    // accept picks the visit for the child's own class. When that visit returns null, the child is
    // left out together with everything below it. A returned element passes into the ownership of
    // the parent element.
    for (int i = 0; i < end; ++i)
        if (auto* child = component.getChild (i))
            if (auto* written = child->accept (*this))
                element.addChildElement (written);
}

void WriteModel::appendMembers (Comp::Component* list, juce::XmlElement& element)
{
    if (list != nullptr)
        appendChildren (*list, element);
}

void WriteModel::appendLaneContent (TimelineLane& lane, juce::XmlElement& element)
{
    appendChildren (lane, element);

    // Keyframes come from their own list and follow the lane's children. Unlike children, they are
    // not checked for null, so the list must hold none.
    for (auto* keyframe : lane.getKeyframes())
        if (auto* written = keyframe->accept (*this))
            element.addChildElement (written);
}

//==============================================================================
// Generic components and the objects that are never written.

juce::XmlElement* WriteModel::visit (Comp::Component&) { return nullptr; }

juce::XmlElement* WriteModel::visit (Comp::Composite& composite)
{
    // The common part is written before the children. The unique_ptr owns the element until
    // release hands it to the caller.
    auto element = beginElement (ProjectFormat::composite, &composite);
    appendChildren (composite, *element);
    return element.release();
}

juce::XmlElement* WriteModel::visit (Comp::Collection& collection)
{
    auto element = beginElement (ProjectFormat::collection, &collection);
    writeCollectionItems (collection, *element);
    return element.release();
}

// These overloads answer null for objects that reach the writer only as one of these general
// classes; appendChildren then skips them.
juce::XmlElement* WriteModel::visit (Address&)         { return nullptr; }
juce::XmlElement* WriteModel::visit (MappingEntity&)   { return nullptr; }
juce::XmlElement* WriteModel::visit (PresetBase&)      { return nullptr; }
juce::XmlElement* WriteModel::visit (KeyframeBase&)    { return nullptr; }
juce::XmlElement* WriteModel::visit (ZombieContainer&) { return nullptr; }

void WriteModel::writeAddressAttributes (Address& address, juce::XmlElement& element)
{
    element.setAttribute ("Creator", address.getCreator());
    element.setAttribute ("Colour", address.getColour());
    element.setAttribute ("Trigger", ProjectFormat::flagText (address.getTrigger()));
    element.setAttribute ("StoreSwitch", ProjectFormat::flagText (address.getStoreSwitch()));
    // The mute and echo settings are held in value objects, so their current content is read at
    // the time of writing.
    element.setAttribute ("MuteIn", ProjectFormat::flagText (address.getMuteInValue().getValue()));
    element.setAttribute ("MuteOut", ProjectFormat::flagText (address.getMuteOutValue().getValue()));
    element.setAttribute ("Echo", ProjectFormat::flagText (address.getEchoValue().getValue()));
    element.setAttribute ("EchoDefaults", ProjectFormat::flagText (address.getEchoDefaultsValue().getValue()));
}

//==============================================================================
// Documents

std::unique_ptr<juce::XmlElement> WriteModel::createDocument (const char* rootTag, Comp::Component* top)
{
    // The walk reads the structure that other threads edit under the model lock.
    std::optional<juce::ScopedLock> modelLock;

    // The lock sits in an optional because it is taken only when there is a controller. Being
    // declared first, it is held until the function returns, and so covers the whole walk.
    if (controller != nullptr)
        modelLock.emplace (controller->getModelLock());

    // Takes ownership of the raw element at once. With no top component, or one that is not
    // written, the root still comes back, just without a child.
    std::unique_ptr<juce::XmlElement> written (top != nullptr ? top->accept (*this) : nullptr);

    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("Version", ProjectFormat::documentVersion);
    addProgramAttributes (*root);

    if (written != nullptr)
        root->addChildElement (written.release());

    return root;
}

std::unique_ptr<juce::XmlElement> WriteModel::createModelDocument (Model& model)
{
    return createDocument (ProjectFormat::projectRoot, &model);
}

std::unique_ptr<juce::XmlElement> WriteModel::createNodeTreeDocument (Comp::Component& top, int mode)
{
    switch (mode)
    {
        case ProjectFormat::namespaceFile: return createDocument (ProjectFormat::namespaceRoot, &top);
        case ProjectFormat::stateFile:     return createDocument (ProjectFormat::stateRoot, &top);
        default:                           return nullptr;
    }
}

//==============================================================================
namespace
{
    /** The temporary a save writes before it replaces the target: hidden, beside the
        target (a rename replaces it), named after it and not listed as a project. */
    juce::String temporaryPrefixOf (const juce::File& target)
    {
        // For the target "a.xml" this gives ".a.xml.saving-", to which makeTemporaryFor adds eight
        // hex digits.
        return "." + target.getFileName() + ".saving-";
    }

    bool isTemporaryOf (const juce::File& candidate, const juce::File& target)
    {
        const auto name = candidate.getFileName();
        const auto prefix = temporaryPrefixOf (target);
        // Needed because the wildcard search accepts any ending. For "a.xml",
        // ".a.xml.saving-0000002a" passes, but ".a.xml.saving-2a" does not, as its ending has two
        // characters instead of eight. The digits must be lower case, as toHexString writes them.
        const auto rest = name.substring (prefix.length());
        return name.startsWith (prefix) && rest.length() == 8 && rest.containsOnly ("0123456789abcdef");
    }

    /** Temporaries of the same target that a save killed midway left behind. */
    void removeStaleTemporaries (const juce::File& target)
    {
        for (const auto& entry : juce::RangedDirectoryIterator (target.getParentDirectory(), false,
                                                                temporaryPrefixOf (target) + "*", juce::File::findFiles))
            if (isTemporaryOf (entry.getFile(), target))
                entry.getFile().deleteFile();
    }

    juce::File makeTemporaryFor (const juce::File& target)
    {
        for (;;)
        {
            // Padding keeps the length that isTemporaryOf demands: 42 becomes "2a" and then
            // "0000002a". A name already in use leads to another draw.
            const auto hex = juce::String::toHexString (juce::Random::getSystemRandom().nextInt()).paddedLeft ('0', 8);
            const auto candidate = target.getSiblingFile (temporaryPrefixOf (target) + hex);

            if (! candidate.exists())
                return candidate;
        }
    }
}

juce::Result writeXmlDocument (const juce::XmlElement& document, const juce::File& file)
{
    const auto failed = [&file] (const juce::String& reason)
    {
        return juce::Result::fail ("Could not write " + file.getFullPathName() + ": " + reason);
    };

    if (file.isDirectory())
        return failed ("it is a folder");

    // Must run before the stream below creates the new temporary, whose name matches the same
    // pattern.
    removeStaleTemporaries (file);
    // Its destructor deletes the temporary file, so the early returns below leave none behind.
    juce::TemporaryFile temporary (file, makeTemporaryFor (file));

    {
        // The inner block closes the stream before the temporary is moved over the target; some
        // platforms refuse to move a file that is still open.
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return failed (out.getStatus().getErrorMessage());

        juce::XmlElement::TextFormat format;   // declaration with UTF-8, CR LF, wrap at 60
        format.newLineChars = "\r\n";
        format.lineWrapLength = 60;
        document.writeTo (out, format);
        // The stream buffers its output, so a write error such as a full disk may show only after
        // the flush. The status is therefore read afterwards.
        out.flush();

        if (out.getStatus().failed())
            return failed (out.getStatus().getErrorMessage());
    }

    // The target keeps its old content up to this point, so a failure while writing does not
    // damage the previous save.
    if (! temporary.overwriteTargetFileWithTemporary())
        return failed ("the file could not be replaced");

    return juce::Result::ok();
}

void reportWriteFailure (Controller* controller, const juce::Result& result)
{
    // A successful result posts nothing, so callers can pass every result without checking it
    // first.
    if (controller != nullptr && result.failed())
        controller->postConsoleEntry (ConsoleEntry::error, result.getErrorMessage());
}

namespace
{
    juce::Result writeAndReport (WriteModel& writer, const juce::XmlElement& document, const juce::File& file)
    {
        const auto result = writeXmlDocument (document, file);
        reportWriteFailure (writer.getController(), result);
        // Posting does not consume the failure: the caller still gets it and can keep the document
        // marked as unsaved.
        return result;
    }
}

juce::Result writeModelFile (WriteModel& writer, const juce::File& file, Model& model)
{
    // Never null, since createDocument always returns a root, so it can be dereferenced without a
    // check. The model lock is already released when the file is written.
    const auto document = writer.createModelDocument (model);
    return writeAndReport (writer, *document, file);
}

juce::Result writeNodeTreeFile (WriteModel& writer, const juce::File& file, Comp::Component* top, int mode)
{
    // Checked before the dereference below, and before any file is touched.
    if (top == nullptr)
        return juce::Result::fail ("Nothing to write");

    const auto document = writer.createNodeTreeDocument (*top, mode);

    // Null comes only from a mode that createNodeTreeDocument does not know. Returning here leaves
    // an existing target file as it was.
    if (document == nullptr)
        return juce::Result::fail ("Unknown file kind " + juce::String (mode));

    return writeAndReport (writer, *document, file);
}
