/*
 * Puts three bound addresses into a real controller window and gives tests a way to read what its
 * two trees show. The constructor binds the addresses first, then showEditor() builds, sizes and
 * settles a window on the entity. After a change to the model a test calls settleEditor() before
 * it asks for strips, labels or sides.
 */
#pragma once

#include "ControllerStripsFixture.h"

#include "GUI/Components/CommonComponents/ControllerComponents/Controller_AI_TV_AI.h"
#include "GUI/Components/MappingEntitiesWindow/ControllerWindow/ControllerWindow.h"


/** The three addresses of ControllerStrips, bound to a node of one float string, in a
    controller window on the entity. */
class ControllerWindowFixture : public ControllerStrips
{
protected:
    ControllerWindowFixture() { level = bindToNode ({ first, second, third }); }
    /* The window was given pointers to the base fixture's controller, gui and entity, so it goes
       while they still exist. */
    ~ControllerWindowFixture() override { editor.reset(); }

    ControllerWindow& showEditor (int width = 900, int height = 600)
    {
        /* On a second call the new window is built before the former one is deleted. References
           taken from the former window end here. */
        editor = std::make_unique<ControllerWindow> (&controller, &gui, entity);
        editor->setLookAndFeel (&lookAndFeel);
        editor->setSize (width, height);
        settleEditor();
        return *editor;
    }

    void settleEditor() { settleTrees ({ &editor->getLabelTree(), &editor->getValueTree() }); }

    juce::Array<Address*> stripsShown()  { return shownIn (editor->getValueRoot()); }
    juce::Array<Address*> labelsShown()  { return shownIn (editor->getLabelRoot()); }

    ControllerTVAItemComponent* editorRowOf (Address* a)
    {
        return rowOf<ControllerTVAItemComponent> (editor->getValueTree(), itemOf<ControllerTVA> (editor->getValueRoot(), a));
    }

    ControllerTVA_LabelItemComponent* editorLabelRowOf (Address* a)
    {
        return rowOf<ControllerTVA_LabelItemComponent> (editor->getLabelTree(), itemOf<ControllerTVA_Label> (editor->getLabelRoot(), a));
    }

    /** The sides of the instances the strip of the address shows: "2" source, "1"
        destination, one per row. */
    juce::StringArray sidesShownBy (Address* a)
    {
        juce::StringArray sides;

        /* A strip without a row gives an empty list, the same answer as a strip without instances. */
        if (auto* row = editorRowOf (a))
        {
            auto& root = row->getInstanceRoot();

            for (int i = 0; i < root.getNumSubItems(); ++i)
                if (auto* item = dynamic_cast<Controller_AI_TV_AI*> (root.getSubItem (i)); item != nullptr && item->getInstance() != nullptr)
                    sides.add (juce::String (item->getInstance()->getDirection()));
        }

        return sides;
    }

    TypeTagString* level = nullptr;
    std::unique_ptr<ControllerWindow> editor;
};
