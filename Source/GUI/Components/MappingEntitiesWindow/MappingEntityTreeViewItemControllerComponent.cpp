/*
 * Fills a row from its entity in two stages. The constructor reads the kind once and takes the
 * text, icon and triangle visibility from it, while each later refresh reads only the name and
 * leaves the rest to the base.
 */
#include "MappingEntityTreeViewItemControllerComponent.h"
#include "MappingEntityTreeViewItem.h"

#include "GUI/GuiFactory.h"
#include "Model/MappingEntity.h"
#include "Program/Threading/ThreadChecks.h"

MappingEntityTreeViewItemControllerComponent::MappingEntityTreeViewItemControllerComponent (
    Controller* c, GuiFactory* f, const juce::String& rowName, MappingEntity* e, EditTreeBase* treeItem)
    : MappingEntityTreeViewItemComponent (c, rowName, treeItem), factory (f), entity (e)
{
    int type = 0;
    {
        // Only the type is read under the lock; the table lookup below works on a plain int. A
        // null entity counts as type 0.
        const juce::ScopedLock modelLock (c->getModelLock());
        type = e != nullptr ? e->getMappingEntityType() : 0;
    }

    const auto kind = MappingEntityTreeViewItem::kindOf (type);
    kindLabel.setText (kind.text, juce::dontSendNotification);

    if (kind.icon != nullptr && factory != nullptr)
        icon = factory->getIcon (kind.icon);

    // The base's resized() picks the text's left edge by this visibility, so a later change would
    // need a new layout.
    openClose.setVisible (kind.hasOpenCloseButton);
    // Called here because this class's getVCOHost and getVCOKeySuffix are not in effect while the
    // base constructors run.
    attachVCO();
}

Comp::Component* MappingEntityTreeViewItemControllerComponent::getSelectionComponent()
{
    return entity.get();
}

Comp::Component* MappingEntityTreeViewItemControllerComponent::getVCOHost() const
{
    return entity.get();
}

juce::String MappingEntityTreeViewItemControllerComponent::getVCOKeySuffix()
{
    return MappingEntityTreeViewItem::vcoSuffix;
}

void MappingEntityTreeViewItemControllerComponent::refresh()
{
    QEL_ASSERT_MESSAGE_THREAD();
    juce::String id;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* e = entity.get();

        // Leaves before the base refresh too, so the triangle also stays as last shown.
        if (e == nullptr)
            return;

        id = e->getName();
    }

    nameLabel.setText (id, juce::dontSendNotification);
    MappingEntityTreeViewItemComponent::refresh();
}
