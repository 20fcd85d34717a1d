#pragma once

#include "GUI/Binding/ModelValueWatch.h"
#include "Model/AddressInstance.h"
#include "Model/Node.h"
#include "Model/TypeTagString.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class Controller;

/** The box of value controllers for one type-tag string of a node, optionally bound to an
    address instance of it: by the node's "ControlType" and the tags, one colour
    controller (4, 5), one envelope controller (6), or one numerical or string controller
    per tag, laid out as a grid (the controller trees' rows) or a list (the free-layout
    node handles). The host sizes the box from getPreferredSize after a rebuild.

    A "ControlType" change and a change inside the type-tag string that alters the build
    (a tag's type, range or range switch) rebuild the box in one hop, on the message
    thread; a new "Default" or name does not, so a drag that writes it live keeps its
    controller. Deletions are noted under the model lock. Message thread otherwise. */
class AutoControllerContainer : public juce::Component,
                                public TypeTagString::Listener,
                                public virtual Comp::Component::Listener
{
public:
    AutoControllerContainer (Controller* controller, Node* node, TypeTagString* typeTagString,
                             bool gridLayout, int controllerStyle);
    ~AutoControllerContainer() override;

    /** Binding 1 binds the controllers to the instance's "MessageValue"s, 2 to its
        "Value"s, 3 to nothing. Takes effect at the next rebuild. */
    void setAddressInstance (AddressInstance* instance, int bindingMode);

    /** The style a box without an instance is built in; takes effect at the next rebuild. */
    void setControllerStyle (int style) noexcept { controllerStyle = style; }

    /** Deletes the controllers and builds them anew from the model. */
    void rebuild();

    juce::Point<int> getPreferredSize() const noexcept { return { preferredWidth, preferredHeight }; }

    /** The controllers of the last build; a per-tag build has one entry per tag, null
        where the tag's type gets no controller. */
    int getNumControllers() const noexcept              { return static_cast<int> (controllers.size()); }
    juce::Component* getController (int index) const;

    void enablementChanged() override;

    // Any thread.
    void typeTagStringChanged() override;
    void willBeDeleted (Comp::Component*) override;

private:
    void buildColour (int colourFormat);
    void buildEnvelope();
    void buildPerTag();
    void leaveTypeTagString();
    juce::String buildKey() const;
    void rebuildIfChanged();
    juce::Colour addressColour() const;
    void place (std::unique_ptr<juce::Component> component, juce::Rectangle<int> bounds);

    Controller* controller;
    int preferredWidth = 0, preferredHeight = 0;
    juce::WeakReference<AddressInstance> addressInstance;
    juce::WeakReference<Comp::Component> node;
    juce::WeakReference<Comp::Component> typeTagString;
    int cellSize, treeWidth;
    std::vector<std::unique_ptr<juce::Component>> controllers;
    int bindingMode = 3;
    int controllerStyle;
    const bool gridLayout;
    juce::String builtKey;   // what the last build was made from

    std::unique_ptr<ModelValueWatch> watch;
    ViewHop::Flag rebuildHop;   // last: revoked before the rest goes

    JUCE_DECLARE_NON_COPYABLE (AutoControllerContainer)
};
