/*
 * Lays out the address pane, the location pane and the address editor, and binds the editor to the
 * selected address. The reference shown, guarded by the model lock, records which address the
 * editor is bound to. Selections and removals can be told on any thread, so they just set a hop,
 * and the editor itself is changed on the message thread. A removal clears shown at once, and the
 * later hop empties the editor unless a new selection has bound it meanwhile.
 */
#include "SceneDefinitionWindow.h"
#include "ATBase.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "Model/Address.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

SceneDefinitionWindow::SceneDefinitionWindow (Controller* c, GuiFactory* f)
    : controller (c),
      addressPanel (c, AddressPanel::withButtons),
      addressTitle ("Addresses:", c, f, XandrelColours::yellow),
      locationTitle ("OSC Network Locations:", c, f, XandrelColours::yellow),
      locationsPanel (c),
      editorTitle ("Selected Address Editor:", c, f, XandrelColours::yellow),
      editor (c, f),
      selectionHop (*c, [this] { showSelectedAddress(); }),
      removalHop (*c, [this] { emptyEditorIfRemoved(); })
{
    controller->addListener (this);
    controller->getSelector().addListener (this);
    editor.setEditMode (1);
    // A window built again (a load) shows the address that is still selected.
    showSelectedAddress();

    for (auto* child : std::initializer_list<juce::Component*> { &addressPanel, &addressTitle, &locationsPanel,
                                                                 &locationTitle, &editor, &editorTitle })
        addAndMakeVisible (child);
}

// Listeners are removed before the hops are cancelled; otherwise a late notice could set a hop
// again.
SceneDefinitionWindow::~SceneDefinitionWindow()
{
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
    selectionHop.cancel();
    removalHop.cancel();
}

Address* SceneDefinitionWindow::getShownAddress() const
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    return shown.get();
}

//==============================================================================
void SceneDefinitionWindow::paint (juce::Graphics& g)
{
    // With a cell of 60 and a height of 800, L is 352 and r is 801 % 60 = 21. The upper block
    // covers y = 0 to 560 and the lower one 560 to 779. resized repeats these formulas, so change
    // both together.
    const int c = cellSizeOf (controller);
    const int H = getHeight(), r = (H + 1) % c, L = 6 * c - 8;
    g.setColour (juce::Colour (XandrelColours::background));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) L, (float) (H - 4 * c), 2.0f);
    g.fillRoundedRectangle (0.0f, (float) (H - 4 * c), (float) L, (float) (4 * c - r), 2.0f);
}

void SceneDefinitionWindow::resized()
{
    const int c = cellSizeOf (controller);
    auto* settings = controller->getSettingsModel();
    const int t = settings != nullptr ? settings->getTreeWidth() : 200;
    const int W = getWidth(), H = getHeight();
    // At the same size and a width of 1400, with a tree width of 200, h is 30: the address pane
    // spans y = 32 to 529, the location title 530 to 560 and the location pane 560 to 779. The
    // editor is 1400 - 352 - 60 - 200 = 788 wide.
    const int L = 6 * c - 8, h = (int) ((float) c * 0.5f), r = (H + 1) % c;

    addressTitle.setBounds (0, 1, L - 2, h);
    addressPanel.setBounds (0, h + 2, L - 2, H - 4 * c - 2 * h - 3);
    locationTitle.setBounds (0, H - 4 * c - h, L - 2, h);
    locationsPanel.setBounds (0, H - 4 * c, L - 2, 4 * c - r);
    editorTitle.setBounds (L + 2, 1, W - L - c - t - 2, h);
    editor.setBounds (L, h + 2, W - L - c - t, H - h - 7);
}

//==============================================================================
void SceneDefinitionWindow::showSelectedAddress()
{
    QEL_ASSERT_MESSAGE_THREAD();
    Address* address = nullptr;
    Node* node = nullptr;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        address = controller->getSelector().getSelectedAddress();

        // The Selector may still hold an address that is no longer in the model; it counts as no
        // selection.
        if (address != nullptr && ! EditTreeBase::isLiveInModel (address))
            address = nullptr;

        // The same address again (its row rebuilt, say) keeps the editor as it is.
        if (address != nullptr && address == shown.get())
            return;

        shown = address;
        node = address != nullptr ? address->getNode() : nullptr;
    }

    // Also reached with no address: when the constructor calls this with nothing selected, shown
    // is null already, but the editor must still be emptied and disabled.
    editor.setNodeAndAddress (node, address);
    editor.setEnabled (address != nullptr);
}

void SceneDefinitionWindow::addressWillBeRemoved (Address* address)
{
    // Under the model lock.
    if (auto* current = shown.get(); current != nullptr && ATBase::isSameOrAbove (address, current))
    {
        // Cleared now rather than in the hop, so that selecting the same address again, after an
        // undo for instance, binds the editor anew instead of returning early in
        // showSelectedAddress.
        shown = nullptr;
        removalHop.set();
    }
}

void SceneDefinitionWindow::emptyEditorIfRemoved()
{
    QEL_ASSERT_MESSAGE_THREAD();
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // A selection since then has bound another address.
        if (shown.get() != nullptr)
            return;
    }

    editor.setNodeAndAddress (nullptr, nullptr);
    editor.setEnabled (false);
}
