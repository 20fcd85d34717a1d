#pragma once

#include "AddressPanel.h"
#include "LocationsPanel.h"

#include "GUI/Components/CommonComponents/ControllerComponents/EditorPanel.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/ViewHop.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

class GuiFactory;

/** The Scene panel of the main window: the address pane "Addresses:" above the location
    pane "OSC Network Locations:" on the left, and the free-layout editor of the selected
    address's namespace on the right, in play mode (the boxes stay put, their controllers
    work on the address). The strip right of the editor is the main window's.

    Message thread. A selection (any thread) sets a hop that binds the editor to the
    Selector's address; a removal of the shown address or of one above it (any thread,
    under the model lock) only notes it, and a hop then empties the editor. */
class SceneDefinitionWindow : public juce::Component,
                              private Controller::Listener,
                              private Selector::Listener
{
public:
    SceneDefinitionWindow (Controller* controller, GuiFactory* guiFactory);
    ~SceneDefinitionWindow() override;

    AddressPanel& getAddressPanel() noexcept     { return addressPanel; }
    LocationsPanel& getLocationsPanel() noexcept { return locationsPanel; }
    EditorPanel& getEditor() noexcept            { return editor; }
    /** The address the editor is bound to, or null. */
    Address* getShownAddress() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void showSelectedAddress();
    void emptyEditorIfRemoved();

    // Any thread. The editor is bound in the hop, never here: the Selector tells its
    // listeners under its own lock, which comes after the model lock.
    void addressSelected (Address*) override { selectionHop.set(); }
    void addressWillBeRemoved (Address* address) override;

    Controller* controller;
    AddressPanel addressPanel;
    TitlePropertyComponent addressTitle, locationTitle;
    LocationsPanel locationsPanel;
    TitlePropertyComponent editorTitle;
    EditorPanel editor;
    juce::WeakReference<Address> shown;   // under the model lock
    ViewHop::Flag selectionHop, removalHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SceneDefinitionWindow)
};
