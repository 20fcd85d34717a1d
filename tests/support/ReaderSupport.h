#pragma once

#include "ModelDoubles.h"
#include "TestViewContextObject.h"

#include "Model/Model.h"
#include "Model/Node.h"
#include "Operations/Commands/ReadModelCompletionCallback.h"
#include "Operations/ReadModel.h"
#include "Operations/ReadModelPointers.h"
#include "Operations/WriteModel.h"
#include "Patterns/ViewContextObjectCreator.h"

#include <vector>

namespace ReaderSupport
{
    /** Makes the headless view-context object for "EditTreeVCO"; other types are unknown. */
    class TestViewContextObjectCreator final : public ViewContextObjectCreator
    {
    public:
        explicit TestViewContextObjectCreator (Controller* c) : controller (c) {}

        std::unique_ptr<ViewContextObject> createViewContextObject (const juce::String& typeName,
                                                                    const juce::String& id) override
        {
            if (typeName != "EditTreeVCO")
                return nullptr;

            return std::make_unique<TestViewContextObject> (id, controller);
        }

    private:
        Controller* controller;
    };

    /** A test address kind that the writer and the reader know: "Test_Address" (its node
        may be missing) or "Test_BoundAddress" (a "Node" that does not resolve fails the
        read, as for internal and MIDI addresses), written like an OSC address: children,
        the common address attributes, "Node" (path or "nullptr"). */
    class WrittenTestAddress final : public TestAddress
    {
    public:
        WrittenTestAddress (const juce::String& name, Controller* c, bool withLists = true, bool bound = false)
            : TestAddress (name, c, oscAddress, true, withLists), nodeRequired (bound) {}

        Comp::Component* clone() const override { return nullptr; }

        juce::XmlElement* accept (Visitor& visitor) override
        {
            auto* writer = dynamic_cast<WriteModel*> (&visitor);

            if (writer == nullptr)
                return TestAddress::accept (visitor);

            auto* element = new juce::XmlElement (nodeRequired ? "Test_BoundAddress" : "Test_Address");
            element->setAttribute ("V", 8);
            writer->writeComponentBase (*this, *element);

            for (int i = 0; i < getNumChildren(); ++i)
                if (auto* written = getChild (i)->accept (visitor))
                    element->addChildElement (written);

            writer->writeAddressAttributes (*this, *element);
            WriteModel::setReference (*element, "Node", getNode(), WriteModel::Reference::pathOrNull);
            return element;
        }

        bool nodeRequired;
    };

    inline void addTestAddressKind (ReadElementKinds& kinds, const juce::String& tag, bool nodeRequired)
    {
        kinds.add (tag, {
            [nodeRequired] (ReadModel& r, juce::XmlElement& e, const juce::XmlElement*) -> std::unique_ptr<Comp::Component>
            {
                auto address = std::make_unique<WrittenTestAddress> ("Address", r.getController(), false, nodeRequired);
                r.readComponentBase (*address, e);
                r.readChildren (*address, e);
                r.readAddressAttributes (*address, e, ReadModel::elementVersion (e));
                return address;
            },
            [nodeRequired] (ReadModelPointers& p, Comp::Component& c, juce::XmlElement& e, const juce::XmlElement*)
            {
                p.resolveChildren (c, e);

                if (auto* address = dynamic_cast<Address*> (&c))
                {
                    address->listenToInstances();
                    p.resolveAddressNode (*address, e, 8, nodeRequired);
                }

                return true;
            } });
    }

    /** The standard kinds and the two test address kinds. */
    inline const ReadElementKinds& kindsWithTestAddresses()
    {
        static const ReadElementKinds kinds = []
        {
            auto k = ReadElementKinds::standard();
            addTestAddressKind (k, "Test_Address", false);
            addTestAddressKind (k, "Test_BoundAddress", true);
            return k;
        }();

        return kinds;
    }

    /** A completion call-back that keeps what it is given. */
    class RecordingCompletion final : public ReadModelCompletionCallback
    {
    public:
        void installModel (std::unique_ptr<Model> model) override { installed.push_back (std::move (model)); }
        void readModelCompleted (const juce::Result& result) override { results.push_back (result); }

        std::vector<std::unique_ptr<Model>> installed;
        std::vector<juce::Result> results;
    };

    /** The project document text of a model, as a file holds it. */
    inline juce::String documentText (Model& model, Controller* controller)
    {
        WriteModel writer (controller);
        auto document = writer.createModelDocument (model);
        juce::XmlElement::TextFormat format;
        format.newLineChars = "\r\n";
        format.lineWrapLength = 60;
        return document->toString (format);
    }

    /** A project document around the given model element text. */
    inline juce::String project (const juce::String& modelElement)
    {
        return R"(<?xml version="1.0" encoding="UTF-8"?><Xandrel-Model Version="1" User="" QEL_Version="0.13.0">)"
               + modelElement + "</Xandrel-Model>";
    }

    /** A current "Model" element with the given content in its lists, by list name. */
    inline juce::String modelWith (const std::map<juce::String, juce::String>& content, int version = 8)
    {
        juce::String text = R"(<Model V=")" + juce::String (version) + R"(" ID="QEL">)";

        for (auto* name : Model::listNames)
        {
            const auto found = content.find (name);
            const auto inner = found != content.end() ? found->second : juce::String();
            const auto* tag = juce::String (name) == "Global" ? "Collection" : "Composite";
            text << "<" << tag << R"( V=")" << (juce::String (tag) == "Collection" ? "2" : "1") << R"(" ID=")" << name
                 << R"(">)" << inner << "</" << tag << ">";
        }

        return text + R"(<Var name="InterpolationSpeed" type="3" value="5.0"/></Model>)";
    }
}
