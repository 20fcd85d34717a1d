#pragma once

#include "ValueControllersFixture.h"
#include "support/MessageLoop.h"

#include "GUI/Components/CommonComponents/ControllerComponents/CTVA_VCO.h"
#include "GUI/Components/CommonComponents/ControllerComponents/Controller_AI_TV_AI.h"
#include "GUI/Components/CommonComponents/ControllerComponents/Controller_AI_TV_AIItemComponent.h"
#include "GUI/Components/CommonComponents/ControllerComponents/Controller_AI_TV_Root.h"
#include "Model/MappingEntities/ControllerME.h"

#include <memory>
#include <vector>

/** The address "Dev" with the instances In1 (source side), Out1, Out2 (destination side)
    and In2 (source side), in that order, of a signature of two ranged "f" tags on y, and
    a controller entity "Ctl" (following no address by itself) whose strip of "Dev" shows
    them in an instance tree as the strip does: the root hidden, no indent,
    only a vertical scroll bar. */
class ControllerInstanceTreeFixture : public ValueControllersFixture
{
protected:
    ControllerInstanceTreeFixture()
    {
        owner.applicationCommands = &commands;
        signature = makeSignature ("ff");
        ranged (signature->getTypeTag (0), 0.0, 1.0);
        ranged (signature->getTypeTag (1), 0.0, 1.0);
        in1 = named (makeInstance (signature, AddressInstance::sourceSide), "In1");
        out1 = named (makeInstance (signature, AddressInstance::destinationSide), "Out1");
        out2 = named (makeInstance (signature, AddressInstance::destinationSide), "Out2");
        in2 = named (makeInstance (signature, AddressInstance::sourceSide), "In2");
        entity = std::make_unique<ControllerME> ("Ctl", &controller, false);

        tree.setRootItemVisible (false);
        tree.setOpenCloseButtonsVisible (false);
        tree.setIndentSize (0);
        tree.getViewport()->setScrollBarsShown (true, false, true, false);
        tree.setBounds (0, 0, 200, 900);
    }

    ~ControllerInstanceTreeFixture() override
    {
        tree.setRootItem (nullptr);
        instanceRoot.reset();
        removed.clear();
        entity.reset();
        owner.applicationCommands = nullptr;
    }

    static AddressInstance* named (AddressInstance* instance, const juce::String& name)
    {
        instance->setName (name);
        return instance;
    }

    /** The strip's state of "Dev" for "Ctl", made when there is none. */
    CTVA_VCO& stripState()
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        return CTVA_VCO::findOrCreate (*address, *entity, &controller);
    }

    bool hasStripState() const
    {
        return address->getVCO (CTVA_VCO::keyFor (*address, *entity)) != nullptr;
    }

    /** A new root in the tree, built as the strip builds it, with its rows. */
    void show()
    {
        tree.setRootItem (nullptr);
        instanceRoot = std::make_unique<Controller_AI_TV_Root> (entity.get(), address, &controller);
        tree.setRootItem (instanceRoot.get());
        settle();
    }

    /** Until every shown item has its row at the item's height and no hop waits. */
    void settle()
    {
        MessageLoop::pumpUntil ([this]
        {
            drain();

            for (int i = 0; i < tree.getNumRowsInTree(); ++i)
            {
                auto* shown = tree.getItemOnRow (i);
                auto* shownRow = rowOf (shown);

                if (shownRow == nullptr || shownRow->getHeight() != shown->getItemHeight())
                    return false;
            }

            return controller.getGuiQueueSize() == 0;
        });
    }

    Controller_AI_TV_AIItemComponent* rowOf (juce::TreeViewItem* treeItem)
    {
        auto* wrapper = treeItem != nullptr ? tree.getItemComponent (treeItem) : nullptr;
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                   ? dynamic_cast<Controller_AI_TV_AIItemComponent*> (wrapper->getChildComponent (0)) : nullptr;
    }

    Controller_AI_TV_AI* item (int i) const
    {
        return instanceRoot != nullptr ? dynamic_cast<Controller_AI_TV_AI*> (instanceRoot->getSubItem (i)) : nullptr;
    }

    Controller_AI_TV_AIItemComponent* row (int i) { return rowOf (item (i)); }

    /** The shown instances with their binding: "In1:1", "Out1:2". */
    juce::StringArray shownRows() const
    {
        juce::StringArray rows;

        for (int i = 0; instanceRoot != nullptr && i < instanceRoot->getNumSubItems(); ++i)
            if (auto* shown = item (i); shown != nullptr && shown->getInstance() != nullptr)
                rows.add (shown->getInstance()->getName() + ":" + juce::String (shown->getBindingMode()));

        return rows;
    }

    /** The names of the address's instances, in its order. */
    juce::StringArray instanceOrder() const
    {
        juce::StringArray names;

        for (int i = 0; i < address->getNumAddressInstances(); ++i)
            names.add (address->getAddressInstance (i)->getName());

        return names;
    }

    /** Takes the instance off the address, as a removal does; it is freed with the fixture. */
    void removeInstance (AddressInstance* instance)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        address->removeAddressInstance (instance);
        removed.emplace_back (instance);
    }

    juce::ApplicationCommandManager commands;
    TypeTagString* signature = nullptr;
    AddressInstance* in1 = nullptr;
    AddressInstance* out1 = nullptr;
    AddressInstance* out2 = nullptr;
    AddressInstance* in2 = nullptr;
    std::unique_ptr<ControllerME> entity;
    std::vector<std::unique_ptr<AddressInstance>> removed;
    juce::TreeView tree;
    std::unique_ptr<Controller_AI_TV_Root> instanceRoot;
};
