/*
 * Displays a node's name, path and direction, and listens to the node while the row exists. Texts
 * are copied from the model under its lock and put into the labels after it is released. Two hops,
 * bound to the controller, call back into refresh, and one of them also tells the tree that its
 * structure has changed.
 */
#include "Node_Pick_NodeComponent.h"

#include "GUI/CellSize.h"
#include "Model/Node.h"
#include "PickerFrame.h"

#include <cmath>

Node_Pick_NodeComponent::Node_Pick_NodeComponent (PickBase* i, Node* n, Controller* c)
    : PickBaseComponent (i, c),
      node (n),
      textsHop (*c, [this] { refresh(); }),
      structureHop (*c, [this]
      {
          refresh();

          // Makes the tree lay itself out again; a row component without an item just refreshes
          // its texts.
          if (item != nullptr)
              item->treeHasChanged();
      })
{
    const auto font = PickerFrame::rowFont (c);
    // Measured from one caption but used for all three rows, so that the values line up in a
    // column.
    captionWidth = (int) std::ceil (font.getStringWidthFloat ("Namespace: "));
    textHeight = (int) font.getHeight();

    PickerFrame::setUpRowLabel (nameCaption, c, "Namespace: ");
    PickerFrame::setUpRowLabel (pathCaption, c, "Pattern: ");
    PickerFrame::setUpRowLabel (directionCaption, c, "Direction: ");

    for (auto* value : { &nameValue, &pathValue, &directionValue })
        PickerFrame::setUpRowLabel (*value, c, {});

    {
        const juce::ScopedLock sl (controller->getModelLock());

        // Listening starts before the first readTexts, so a change between the two is still
        // reported.
        if (auto* shown = node.get())
            shown->addListener (this);
    }

    readTexts();

    for (auto* label : { &nameCaption, &pathCaption, &directionCaption, &nameValue, &pathValue, &directionValue })
        addAndMakeVisible (label);
}

Node_Pick_NodeComponent::~Node_Pick_NodeComponent()
{
    // The hop callbacks use this object, so both are cancelled before the listener is removed and
    // the labels go.
    textsHop.cancel();
    structureHop.cancel();
    const juce::ScopedLock sl (controller->getModelLock());

    if (auto* shown = node.get())
        shown->removeListener (this);
}

// Unregisters through the component passed in, without relying on the weak reference.
void Node_Pick_NodeComponent::willBeDeleted (Comp::Component* component)
{
    component->removeListener (this);
}

void Node_Pick_NodeComponent::resized()
{
    const auto cell = cellSizeOf (controller);
    const auto width = getWidth() - cell - 5;
    const auto r1 = (int) ((float) cell / 3.0f + 2.0f);
    // The rows overlap the cell grid: at cell 30, r1 is 12 and r2 is 21, giving tops of 3, 12 and
    // 21.
    const auto r2 = (int) ((float) r1 * 2.0f - 3.0f);
    const int rows[] = { 3, r1, r2 };
    juce::Label* captions[] = { &nameCaption, &pathCaption, &directionCaption };
    juce::Label* values[] = { &nameValue, &pathValue, &directionValue };

    for (int i = 0; i < 3; ++i)
    {
        captions[i]->setBounds (2, rows[i], width, textHeight);
        values[i]->setBounds (captionWidth + 2, rows[i], width, textHeight);
    }
}

void Node_Pick_NodeComponent::refresh()
{
    repaint();
    readTexts();
}

void Node_Pick_NodeComponent::readTexts()
{
    {
        const juce::ScopedLock sl (controller->getModelLock());

        // If the node is gone, the stored strings are left alone and the labels go on showing the
        // last texts read.
        if (auto* shown = node.get())
        {
            name = shown->getName();
            path = shown->getPathValue().toString();

            switch (shown->getMessageDirection())
            {
                case 1: direction = "Destination"; break;
                case 2: direction = "Source"; break;
                case 3: direction = "Bidirectional"; break;
                default: break;
            }
        }
    }

    // Set without notification, so filling the labels does not call their listeners.
    nameValue.setText (name, juce::dontSendNotification);
    pathValue.setText (path, juce::dontSendNotification);
    directionValue.setText (direction, juce::dontSendNotification);
}
