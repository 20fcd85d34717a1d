#include "MappingEntitiesWindow.h"

#include "GUI/CellSize.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"

namespace
{
    int treeWidthOf (const Controller* c)
    {
        const auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;
        return settings != nullptr ? settings->getTreeWidth() : 200;
    }
}

MappingEntitiesWindow::MappingEntitiesWindow (Controller* c, GuiFactory* f)
    : controller (c), guiFactory (f),
      editorHost (c, f),
      presetWindow (c, true, true),
      controllersTitle ("Controllers:", c, f, XandrelColours::orange),
      statesTitle ("States:", c, f, XandrelColours::orange),
      treePanel (c, f, true, false)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const int titleHeight = cellSizeOf (c) / 2;
    controllersTitle.setPreferredHeight (titleHeight);
    statesTitle.setPreferredHeight (titleHeight);

    controller->getSelector().addListener (this);

    // The tree chose its row while it was built: its editor shows once the host's windows are.
    ViewHop::post (*controller, self, [] (MappingEntitiesWindow& w)
    {
        if (auto* selected = w.controller->getSelector().getSelectedMappingEntity())
            w.editorHost.showWindowFor (selected);
    });

    addAndMakeVisible (controllersTitle);
    addAndMakeVisible (statesTitle);
    addAndMakeVisible (presetWindow);
    addAndMakeVisible (editorHost);
    addAndMakeVisible (treePanel);
}

MappingEntitiesWindow::~MappingEntitiesWindow()
{
    controller->getSelector().removeListener (this);
}

//==============================================================================
MappingEntitiesWindow::Layout MappingEntitiesWindow::layoutFor (int W, int H, int C, int T, bool touch)
{
    // Integer division and % truncate toward zero, as the sizes below expect.
    const int S = touch ? C : C / 2;
    const int U = W - 2 * T + S;
    const int r = U % C;
    const int Hs = H - H % S;
    const int m = Hs % (2 * C);
    const int h = Hs / 2 - m / 2;
    const int L = T + C + r - 4;
    const int statesTitleY = static_cast<int> (h - 0.5 * C + 3);
    const int statesHeight = Hs / 2 + m / 2 + C;

    Layout l;
    l.editor = { T + C + r + 1, 1, U - r, Hs + C };
    l.controllersTitle = { 1, 1, L, C / 2 - 3 };
    l.tree = { 0, C / 2, L + C / 6, h - C };
    l.statesTitle = { 1, statesTitleY, L, C / 2 - 2 };
    l.states = { 1, h + 1, L, statesHeight };

    // Each frame lies one pixel around what it holds.
    l.treeFrame = { 0, 0, L + 2, h - C / 2 + 1 };
    l.statesFrame = { 0, statesTitleY - 1, L + 2, h + 1 + statesHeight - statesTitleY + 2 };
    l.editorFrame = l.editor.expanded (1);
    return l;
}

MappingEntitiesWindow::Layout MappingEntitiesWindow::currentLayout() const
{
    return layoutFor (getWidth(), getHeight(), cellSizeOf (controller), treeWidthOf (controller),
                      touchSwitchOn (controller));
}

void MappingEntitiesWindow::resized()
{
    const auto l = currentLayout();
    editorHost.setBounds (l.editor);
    controllersTitle.setBounds (l.controllersTitle);
    treePanel.setBounds (l.tree);
    statesTitle.setBounds (l.statesTitle);
    presetWindow.setBounds (l.states);
}

void MappingEntitiesWindow::paint (juce::Graphics& g)
{
    const auto l = currentLayout();
    g.setColour (juce::Colour (XandrelColours::background));

    for (auto frame : { l.treeFrame, l.statesFrame, l.editorFrame })
        g.drawRoundedRectangle (frame.toFloat().reduced (0.5f), 2.0f, 1.0f);
}

//==============================================================================
void MappingEntitiesWindow::mappingEntitySelected (MappingEntity* entity)
{
    // A cleared selection keeps the shown window.
    if (entity == nullptr)
        return;

    ViewHop::post (*controller, self, [selected = juce::WeakReference<MappingEntity> (entity)] (MappingEntitiesWindow& w)
    {
        if (auto* e = selected.get())
            w.editorHost.showWindowFor (e);
    });
}
