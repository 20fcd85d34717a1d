#pragma once

#include "XandrelColourSelector.h"

#include "GUI/Binding/ModelValueWatch.h"
#include "GUI/XandrelColours.h"
#include "Model/AddressInstance.h"
#include "Model/Node.h"
#include "Model/TypeTagInstance.h"
#include "Model/TypeTagString.h"

#include <array>
#include <memory>
#include <vector>

class Controller;

/** Edits a type-tag string of 3 or 4 like numeric tags as one RGB(A) or HSV(A) colour: a
    swatch with a caption over a colour selector. A drag in the selector writes the model
    live and files one undo step at the release, restoring the values from before the
    drag; model changes move the swatch and the selector without writing anything back.

    Binding 1 edits the address instance's "MessageValue"s (so it sends), 2 its "Value"s,
    3 (no instance) the tags' "Default"s. Model notices arrive on any thread and only set a
    hop (a ModelValueWatch on the bound Values and the node's "ControlType", a flag for
    sent values); deletions are noted under the model lock and acted on in the hop.
    Message thread otherwise. */
class ColourController : public juce::Component,
                         public TypeTagInstance::Listener,
                         public virtual Comp::Component::Listener,
                         private juce::ChangeListener
{
public:
    enum Binding { messageValueBinding = 1, valueBinding = 2, noBinding = 3 };

    /** 1 not a colour; 2..9 RGB, RGBA, HSV, HSVA with float or int tags, by the node's
        "ControlType" (4 RGB, 5 HSV) and the tags. */
    static int getColourFormat (TypeTagString* typeTagString, Node* node);

    /** The colour that components c0..c3 make in the format (transparent black for
        another format), and the values a colour is written as (3 or 4). */
    static juce::Colour colourFromComponents (int format, const std::array<float, 4>& c);
    static std::vector<juce::var> componentsFromColour (int format, juce::Colour colour);
    static bool hasAlpha (int format) noexcept { return format == 3 || format == 5 || format == 7 || format == 9; }

    ColourController (Controller* controller, Node* node, TypeTagString* typeTagString, int colourFormat);
    ~ColourController() override;

    /** Message thread. */
    void setAddressInstance (AddressInstance* instance, int bindingMode);

    XandrelColourSelector& getSelector() noexcept { return *selector; }
    juce::Colour getModelColour() const noexcept  { return modelColour; }
    juce::String getCaption() const               { return caption; }

    void paint (juce::Graphics& g) override;

    // Any thread.
    void sentValueChanged (TypeTagInstance*) override;
    void willBeDeleted (Comp::Component*) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void attachToInstance();
    void detachFromInstance();
    void rewatch();
    void refresh();
    /** The Values the components are read from and written to, in index order; empty
        without a live instance under bindings 1 and 2. */
    std::vector<juce::Value*> componentValues() const;
    std::vector<juce::var> readComponents() const;
    juce::Colour readModelColour() const;
    void writeColourToModel();
    void fileDrag();

    Controller* controller;
    std::unique_ptr<XandrelColourSelector> selector;
    const int colourFormat;
    juce::WeakReference<AddressInstance> addressInstance;
    int bindingMode = noBinding;
    juce::WeakReference<Comp::Component> node;
    juce::WeakReference<Comp::Component> typeTagString;
    std::vector<juce::var> undoValues;
    bool dragOpen = false;
    int cellLessOne, treeWidth;
    juce::Font font;
    juce::Path swatchPath;
    juce::Colour backgroundColour { XandrelColours::grey };
    juce::Colour outlineColour { XandrelColours::white };
    juce::String caption { "Default" };
    juce::Colour modelColour { 0x00000000 };

    std::unique_ptr<ModelValueWatch> watch;
    ViewHop::Flag refreshHop;   // last: revoked before the rest goes

    JUCE_DECLARE_NON_COPYABLE (ColourController)
};
