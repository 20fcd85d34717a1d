/*
 * Shows the node pane, the type-tag pane and the editor side by side and keeps the last two on the
 * selected node. Notices of the Selector and the Controller are posted as codes and arrive in
 * receiveChange on the message thread; showNode then hands one node, or null, to both panes.
 */
#include "NamespaceWindow.h"

#include "GUI/CellSize.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

NamespaceWindow::NamespaceWindow (Controller* c, GuiFactory* f, UserPrompts& prompts, std::function<juce::File()> projectFile)
    : controller (c),
      editorTitle ("Controller Editor:", c, f, XandrelColours::green),
      nodePanel (c, f, prompts, std::move (projectFile)),
      typeTagTitle ("Type Tag Strings For Selected Node:", c, f, XandrelColours::green),
      typeTagPanel (c),
      editor (c, f)
{
    controller->addListener (this);
    controller->getSelector().addListener (this);
    editor.setEditMode (0);
    // A window built again (a load) shows the node that is still selected, as its tree does.
    showNode (controller->getSelector().getSelectedNode());

    for (auto* child : std::initializer_list<juce::Component*> { &nodePanel, &editorTitle, &typeTagPanel, &typeTagTitle, &editor })
        addAndMakeVisible (child);
}

NamespaceWindow::~NamespaceWindow()
{
    // Receiving ends and both listener registrations go before the panes are destroyed, since
    // showNode uses them.
    stopReceiving();
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
}

void NamespaceWindow::paint (juce::Graphics& g)
{
    const int c = cellSizeOf (controller);
    // r is what the height plus one leaves over a whole number of cells, and the lower block stops
    // r short of the bottom. With c = 40 and H = 610, r is 611 % 40 = 11, so the block starts at
    // 450, is 149 high and ends at 599.
    const int H = getHeight(), r = (H + 1) % c;
    g.setColour (juce::Colour (XandrelColours::background));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) (8 * c - 8), (float) (H - 4 * c), 2.0f);
    g.fillRoundedRectangle (0.0f, (float) (H - 4 * c), (float) (8 * c - 8), (float) (4 * c - r), 2.0f);
}

void NamespaceWindow::resized()
{
    const int c = cellSizeOf (controller);
    auto* settings = controller->getSettingsModel();
    // The tree width is space kept free to the right of the editor; without a settings model it
    // counts as 200.
    const int t = settings != nullptr ? settings->getTreeWidth() : 200;
    const int W = getWidth(), H = getHeight();
    const int r = (H + 1) % c, e = 8 * c - 8, h = (int) ((float) c * 0.5f);

    editorTitle.setBounds (e + 2, 1, W - 9 * c - t + 6, h);
    nodePanel.setBounds (0, 1, e - 2, H - 5 * c);
    typeTagTitle.setBounds (0, H - 5 * c - h, e - 2, h);
    typeTagPanel.setBounds (0, H - 5 * c, e - 2, 5 * c - r);
    editor.setBounds (e, h + 2, W - e - c - t, H - h - 7);
}

void NamespaceWindow::receiveChange (juce::var&, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();
    // The selection is read now, not when the notice was sent, so late codes show the current
    // node. A code other than selectionChanged gives null and empties both panes.
    auto* selected = code == selectionChanged ? controller->getSelector().getSelectedNode() : nullptr;
    showNode (selected);
}

void NamespaceWindow::showNode (Node* node)
{
    typeTagPanel.setNode (node);
    editor.setNodeAndAddress (node);
}
