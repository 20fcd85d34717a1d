/*
 * Lays out a source row as fractions of the cell size, with the open/close button shown whether or
 * not there are arguments. Layout updates, resizing and open or close notices all end in layOut,
 * which reads the instance anew under the model lock.
 */
#include "ExpAITreeViewAIItemComponent.h"
#include "ExpAITreeViewAI.h"

#include "GUI/CellSize.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

ExpAITreeViewAIItemComponent::ExpAITreeViewAIItemComponent (ExpAITreeViewAI& item)
    : AITreeViewAIItemComponent (item.getController(), item.getFactory(), item.getVCOKey(), item.getOrientation(),
                                 &item, item.getOwner(), item.getInstance())
{
    attachVCO();
    updateLayout();
}

ExpAITreeViewAIItemComponent::~ExpAITreeViewAIItemComponent() = default;

void ExpAITreeViewAIItemComponent::updateLayout()
{
    // The base lays out first, so the positions set by layOut win.
    AITreeViewAIItemComponent::updateLayout();
    layOut();
}

void ExpAITreeViewAIItemComponent::buildValueWidgets()
{
    widgetsReady = true;
    layOut();
}

void ExpAITreeViewAIItemComponent::openStateChanged (bool isOpen)
{
    // Sent without notification, so that following the item's state doesn't count as a click and
    // toggle it again.
    openCloseButton.setToggleState (isOpen, juce::dontSendNotification);
    layOut();
}

void ExpAITreeViewAIItemComponent::layOut()
{
    QEL_ASSERT_MESSAGE_THREAD();
    updateTypeTagText();

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* shown = getInstance();
        singleArgument = shown != nullptr && shown->getNumTypeTagInstances() == 1;
    }

    const int w = getRowWidth();
    const float d = (float) getCellSize();
    auto* settings = controller->getSettingsModel();
    const int f = settings != nullptr ? (int) settings->getPlainFont().getHeight() : 14;
    const int third = (int) (d / 3.0f);

    // For w = 300, d = 60 and f = 14, third is 20: the name goes to y 9 with width 210, the
    // address to y 31 with width 240, and the type tags to x 210, y 90 with width 30.
    nameLabel.setBounds (0, f / 2 + 2, (int) ((float) w - 1.5f * d), third);
    addressLabel.setBounds (0, f / 2 + 2 + third + 2, (int) ((float) w - d), third);
    typeTagLabel.setBounds ((int) ((float) w - 1.5f * d), (int) (1.5f * d), (int) (d / 2.0f), third);
    typeTagLabel.setVisible (true);

    for (auto* icon : { continuousIcon.get(), discreteIcon.get() })
        if (icon != nullptr)
            icon->setTransformToFit (juce::Rectangle<float> ((float) w - 1.5f * d, 5.0f, 0.75f * d, d / 3.0f),
                                     juce::RectanglePlacement::centred);

    openCloseButton.setVisible (true);
    openCloseButton.setInterceptsMouseClicks (true, true);
}
